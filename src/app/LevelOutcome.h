#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Where a bus-stop, city-to-city or parking level run stands, read from the running scene after a
/// frame; the headless run uses it to stop at the level's end and report it.
///
/// States:
///  - kNoLevel:  the active scene holds no bus-stop level interface;
///  - kPlaying:  the level runs (the time-out offer included);
///  - kComplete: the complete panel is shown;
///  - kFailed:   the fail panel is shown;
///  - kStuck:    the level's autopilot gave up (its report is in the text).
class LevelOutcome {
 public:
  enum class State { kNoLevel, kPlaying, kComplete, kFailed, kStuck };

  State state = State::kNoLevel;
  /// The level's running cash (what the complete panel credits to the stored cash).
  int cashEarned = 0;
  /// Countdown seconds left.
  float secondsLeft = 0.0f;
  /// The level number being played (CityLevels::WithinCityLoadLevel or CityLoadedLevel,
  /// ParkingLevel::loadedlevel).
  int level = 0;
  /// The kind of level, as the command line names it.
  std::string kind = "within-city";
  /// Why the autopilot gave up (kStuck only).
  std::string report;

  static LevelOutcome Read(engine::Engine& engine);
  /// One line for the player, e.g. "Level complete: within-city:1, cash earned 190, time left 4:20".
  std::string Describe() const;
};

}  // namespace app
