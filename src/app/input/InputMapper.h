#pragma once

#include <array>
#include <vector>

#include "app/input/InputState.h"
#include "app/render/RenderFrame.h"

namespace app {

/// The keys the game listens to, independent of the window system.
enum class InputKey {
  kThrottle,    ///< W, Up
  kBrake,       ///< S, Down
  kLeft,        ///< A, Left
  kRight,       ///< D, Right
  kHandbrake,   ///< Space
  kEngine,      ///< E
  kReset,       ///< R
  kGear1,       ///< 1: drive
  kGear2,       ///< 2: reverse
  kGearToggle,  ///< G
  kHorn,        ///< H
  kMirror,      ///< M
  kPause,       ///< P (Escape is kBack)
  kHelp,        ///< F1
  kFrameTime,   ///< F3
  kFullscreen,  ///< F11
  kBack,        ///< Escape: pause in a level, back in a menu
  kTab,         ///< Tab: next button (previous with Shift)
  kShift,       ///< either Shift (held)
  kEnter,       ///< Enter, keypad Enter: press the focused button
  kCount,
};

/// Gamepad buttons the game uses (SDL GameController layout names).
enum class PadButton {
  kSouth,          ///< A: handbrake (held); in menus, press the focused button
  kEast,           ///< B: horn; in menus, back
  kWest,           ///< X: engine
  kNorth,          ///< Y: reset
  kLeftShoulder,   ///< reverse
  kRightShoulder,  ///< drive
  kBack,           ///< mirror
  kStart,          ///< pause
  kDpadUp,         ///< menus: move the focus
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kCount,
};

/// Folds keyboard, pointer and gamepad events into one InputState per frame. Keyboard steering
/// eases toward full lock or centre instead of jumping; a gamepad stick outside the dead zone is
/// used as it is. Pure logic: the SDL glue translates events into these calls.
class InputMapper {
 public:
  void OnKey(InputKey key, bool down, bool repeat = false);
  /// Left stick x, -1..1.
  void OnPadSteer(float value);
  /// Triggers, 0..1.
  void OnPadThrottle(float value);
  void OnPadBrake(float value);
  void OnPadButton(PadButton button, bool down);
  void OnPointerMove(float x, float y);
  /// A press (mouse button or finger) at window pixels from the top-left; resolved against the
  /// clickables at the next Step.
  void OnPointerDown(float x, float y);
  void OnPointerUp(float x, float y);
  /// A press that holds nothing here (a finger followed by TouchControls): only its click, resolved
  /// against the clickables at the next Step.
  void OnTap(float x, float y);
  void OnQuit();

  /// The state for a frame of dt seconds; one-shot actions and clicks are cleared afterwards.
  /// Steering is raw (keys -1/0/1, or the stick past its dead zone): the vehicle eases it. width/height/uiScale are the window and UI scale the clickables are laid out in.
  InputState Step(float dt, const std::vector<Clickable>& clickables, float width, float height,
                  float uiScale);

  /// Stick deflection below this is none; the rest is rescaled to 0..1.
  static constexpr float kStickDeadZone = 0.15f;

 private:
  std::array<bool, static_cast<std::size_t>(InputKey::kCount)> held_{};
  std::array<bool, static_cast<std::size_t>(PadButton::kCount)> padHeld_{};
  InputActions pending_;
  std::vector<std::pair<float, float>> presses_;
  float padSteer_ = 0.0f;
  float padThrottle_ = 0.0f;
  float padBrake_ = 0.0f;
  float pointerX_ = 0.0f, pointerY_ = 0.0f;
  bool pointerDown_ = false;
};

}  // namespace app
