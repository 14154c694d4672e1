#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

class BusAutopilot;
namespace engine {
class VehicleController;
}

/// Plays a bus-stop level without a person, for the --autoplay run and the tests: it drives the
/// player's bus with BusAutopilot from mark to mark along the level's path and, at each stop, once
/// the fade-out button is shown, presses it as a player would. It sits on the level's object, so
/// only the active level's driver runs.
///
/// Its states:
///  - idle:     before the first frame, or not configured;
///  - driving:  on the way to marks[leg];
///  - at stop:  the stop was accepted; waits for the fade-out button, presses it, and drives on
///              once the bus has control again;
///  - finished: halted on the last mark (the finish);
///  - stuck:    the autopilot gave up or a halt on a stop's mark was not accepted (see Report).
class AutopilotDriver : public engine::Component {
 public:
  enum class State { kIdle, kDriving, kAtStop, kFinished, kStuck };

  /// Where to halt and which way to face there (degrees about y: 0 is +z, 90 is +x).
  struct Mark {
    engine::Vec3 position{};
    float heading = 0.0f;
  };

  /// The level's path from the spawn point through every mark (y ignored).
  std::vector<engine::Vec3> path;
  /// The stops' marks in route order, then the finish's.
  std::vector<Mark> marks;
  /// Cruise speed handed to the autopilot, km/h (default 30).
  float cruiseSpeed = 30.0f;
  /// Seconds a halt on a stop's mark may wait to be accepted before the driver gives up.
  float acceptSeconds = 3.0f;
  /// How the level says how many stops it has accepted, and how the driver ends a stop as a player
  /// would (true once it has pressed the level's button). Empty: the bus-stop level's
  /// (BusManager::busStopCount and CityUIManager's fade-out button).
  std::function<int()> stopsTaken;
  std::function<bool()> pressContinue;

  State GetState() const { return state_; }
  /// Index of the mark being driven to (or last reached).
  std::size_t Leg() const { return leg_; }
  /// Game seconds from the driver's first frame to the finish halt (0 until then).
  double DrivingSeconds() const { return finishedAt_ - startedAt_; }
  /// Fade-out button presses made so far.
  int Presses() const { return presses_; }
  const std::string& Report() const { return report_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void DriveLeg();
  void PressFadeOut();
  void GiveUp(const std::string& why);

  BusAutopilot* pilot_ = nullptr;
  engine::VehicleController* car_ = nullptr;
  std::vector<float> markAlong_;
  State state_ = State::kIdle;
  std::size_t leg_ = 0;
  bool pressed_ = false;
  float waitedOnMark_ = 0.0f;
  double startedAt_ = 0.0;
  double finishedAt_ = 0.0;
  int presses_ = 0;
  std::string report_;
};
