#pragma once

#include <string>

#include "app/input/InputState.h"
#include "engine/vehicle/DriverInput.h"

namespace engine {
class Engine;
}

namespace app {

/// Turns the desktop's input into the game's: the pedals and steering into the vehicle's
/// DriverInput (keys and stick as keyboardSteer, held on-screen buttons, the wheel drag), and the action
/// keys into the operations the on-screen controls run.
///
/// Action keys go to the scene's DrivingControls when it has them (the in-level HUD: engine, gear,
/// reset, horn and mirror, so the HUD's indicators and sound settings stay in step), otherwise
/// straight to the vehicle controller. Pause clicks the scene's active button bound to
/// "…OnPauseClick" (or "…OnResumeClick" while paused); a scene without one is paused by the
/// desktop itself (time scale 0.001, as the game pauses).
class DeskControls {
 public:
  /// Pointer drags steer the on-screen wheel: a drag of this fraction of the window width
  /// turns it fully.
  static constexpr float kWheelDragSpan = 0.2f;
  static constexpr float kPausedTimeScale = 0.001f;

  /// Writes the driving controls for this frame. clickedSomething: a press landed on a button this
  /// frame (that press never turns the wheel, however long it is held). windowWidth in pointer
  /// units. heldButton: the name of the button object the pointer holds down ("" for none); the
  /// on-screen steering buttons (SteeringControlsDisplay's names) steer while held.
  void Drive(const InputState& state, bool clickedSomething, float windowWidth, const std::string& heldButton,
             engine::DriverInput& out);
  /// Runs this frame's action keys on the scene.
  void Act(const InputActions& actions, engine::Engine& engine);

  /// Pauses the scene as its pause button (or P) would, unless it is paused already or has nothing
  /// to pause right now (a level's end panel is up, it is loading). A scene without any pause
  /// button gets the desktop's own pause. True when this call paused it.
  bool PauseIfRunning(engine::Engine& engine);

  /// The desktop's own pause (only for scenes without a pause button).
  bool DeskPaused() const { return deskPaused_; }

 private:
  void TogglePause(engine::Engine& engine);

  bool dragging_ = false;
  bool pressOnButton_ = false;
  float dragStartX_ = 0.0f;
  bool deskPaused_ = false;
};

}  // namespace app
