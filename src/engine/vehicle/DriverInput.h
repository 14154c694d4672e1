#pragma once

namespace engine {

/// What the driver is doing with the controls right now. The desktop front end, the on-screen
/// controls, the autopilot and tests all write here; the vehicle controller reads it every physics
/// step. Values outside their ranges are clamped by the reader.
///
/// Steering arrives through one of three sources, and the vehicle controller's steering flags pick
/// which one it listens to (see SteeringInput):
///  - the on-screen steering wheel (wheelHeld / wheelPosition);
///  - tilt (device tilt);
///  - the on-screen left and right buttons.
/// The keys and a gamepad stick (keyboardSteer) steer in every scheme, when the scheme's own
/// source is idle; the on-screen wheel then shows their turn.
struct DriverInput {
  /// Accelerator pedal, 0..1 (default 0).
  float throttle = 0.0f;
  /// Brake pedal, 0..1 (default 0).
  float brake = 0.0f;
  /// Parking brake on the rear axle (default off).
  bool handbrake = false;

  /// A pointer or finger holds the on-screen wheel.
  bool wheelHeld = false;
  /// Where the held wheel is turned to: -1 full left .. 1 full right.
  float wheelPosition = 0.0f;
  /// Keyboard steering (arrow keys or A/D): -1 left, 0 none, 1 right; or, with steerAnalog, a
  /// gamepad stick's deflection past its dead zone, -1..1. Heard in every steering scheme.
  float keyboardSteer = 0.0f;
  /// keyboardSteer comes from a stick (proportional), not from keys (eased in by SteeringInput).
  bool steerAnalog = false;
  /// Tilt of the device, or its desktop stand-in: -1 full left .. 1 full right.
  float tilt = 0.0f;
  /// The on-screen steering buttons are pressed.
  bool leftButton = false;
  bool rightButton = false;

  /// Lets go of every control.
  void Release() { *this = DriverInput{}; }
};

}  // namespace engine
