#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// Short hints for a first-time player in bus-stop level 1, each shown once, at the moment it
/// matters, and remembered in the preference store under kStoreKey (one bit per hint), so no later
/// run shows it again. They come in order; a hint stays until the player presses its OK button
/// (Dismiss), the next hint takes its place (after kMinSeconds), or kShowSeconds of game time pass;
/// the halt hint also goes as soon as the halt is taken.
/// Other levels show none. While the level is paused or covered by a panel (see covers) the card
/// is hidden.
/// A player by touch (engine::DeviceState::TouchFirst) is told of the GAS and BRAKE pedals instead
/// of the W and S keys.
///
/// The moments, read every frame: the level's first second (follow the arrow); the halt cue's "near"
/// within kSlowDownMetres of the halting place (slow down), within kHaltMetres, "inside" or "in the
/// bay" (halt in the white bay at 2 km/h or less); the stop's CONTINUE button on screen, from the
/// stop's fade-in (press it; it goes when the bus is released).
class LevelHints : public engine::Component {
 public:
  LevelHints();

  /// The hints in the order they come.
  enum class Hint {
    kFollowArrow = 0,  ///< "W drives: follow the green arrow"
    kSlowDown = 1,     ///< "Bus stop ahead: S brakes, slow down"
    kHaltInBay = 2,    ///< "Halt in the WHITE bay at 2 km/h or less"
    kContinue = 3,     ///< "Passengers aboard? Press CONTINUE"
  };
  static constexpr int kHintCount = 4;
  /// Our own store key: bit k set when hint k has been shown.
  static constexpr const char* kStoreKey = "BusRouteHintsSeen";
  static constexpr double kShowSeconds = 10.0;
  /// A hint is up at least this long before the next replaces it (unless dismissed).
  static constexpr double kMinSeconds = 2.0;
  /// Metres to the halting place (StopCue::MetresToGo) from which the slow-down and halt hints come.
  static constexpr float kSlowDownMetres = 60.0f;
  static constexpr float kHaltMetres = 20.0f;
  /// The level that gives the hints.
  static constexpr int kHintLevel = 1;

  /// The card (shown and hidden) and its text; the stop's CONTINUE button, watched for its hint.
  engine::SceneObject* card = nullptr;
  engine::Text* hintText = nullptr;
  engine::SceneObject* continueButton = nullptr;
  /// Panels laid over the level (time-out offer, pause, fail, complete): while one is shown, or the
  /// level is paused, the card is hidden and comes back after.
  std::vector<engine::SceneObject*> covers;

  /// The hint's text; touch: for a player by touch, naming the on-screen pedals instead of keys.
  static const char* TextOf(Hint hint, bool touch = false);
  /// The hint on screen, or -1.
  int Showing() const { return showing_; }
  /// Bound to the card's OK button.
  void Dismiss();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Offer(Hint hint);
  bool Seen(Hint hint) const { return (seen_ & (1 << static_cast<int>(hint))) != 0; }

  bool active_ = false;
  int seen_ = 0;
  int showing_ = -1;
  double shownFor_ = 0.0;
  double levelTime_ = 0.0;
};
