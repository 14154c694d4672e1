#pragma once

#include <vector>

namespace app {

/// Presses that happen once: each is true in exactly one InputState after the press.
struct InputActions {
  bool engineToggle = false;  ///< E, gamepad X
  bool reset = false;         ///< R, gamepad Y
  bool gearDrive = false;     ///< 1, gamepad right shoulder
  bool gearReverse = false;   ///< 2, gamepad left shoulder
  bool gearToggle = false;    ///< G
  bool horn = false;          ///< H, gamepad B
  bool mirror = false;        ///< M, gamepad Back
  bool pause = false;         ///< P or Escape, gamepad Start
  bool help = false;          ///< F1
  bool frameTime = false;     ///< F3
  bool fullscreen = false;    ///< F11
  bool quit = false;          ///< window closed
  // Moving through a menu's buttons. The arrows (and W A S D, the d-pad) move the focus only where
  // the scene has no bus to drive; Tab and Shift+Tab everywhere.
  bool focusNext = false;   ///< Tab
  bool focusPrev = false;   ///< Shift+Tab
  bool focusUp = false;     ///< Up / W, d-pad up
  bool focusDown = false;   ///< Down / S, d-pad down
  bool focusLeft = false;   ///< Left / A, d-pad left
  bool focusRight = false;  ///< Right / D, d-pad right
  bool press = false;       ///< Enter, gamepad A: press the focused button
  bool back = false;        ///< Escape, gamepad B: press the back button on top
};

/// What the player asks of the bus this frame, whatever the device.
struct InputState {
  float throttle = 0.0f;   ///< 0..1
  float brake = 0.0f;      ///< 0..1
  float steer = 0.0f;      ///< keys: -1 left, 0, 1 right; a stick: its deflection -1..1
  bool steerAnalog = false;  ///< steer comes from the stick (past its dead zone), not the keys
  bool handbrake = false;  ///< held
  InputActions actions;
  float pointerX = 0.0f;  ///< last pointer position, window pixels from the top-left
  float pointerY = 0.0f;
  bool pointerDown = false;
  std::vector<int> clicked;  ///< ids of clickable rects pressed since the last state, in order
};

}  // namespace app
