#pragma once

namespace engine {

/// What the driver is doing with the controls right now. The desktop front end, the on-screen
/// controls, the autopilot and tests all write here; the vehicle controller reads it every physics
/// step. Values outside their ranges are clamped by the reader.
///
/// Steering arrives through one of three sources, and the vehicle controller's steering flags pick
/// which one it listens to (see SteeringInput):
///  - the on-screen steering wheel (wheelHeld / wheelPosition), eased by keyboardSteer when no
///    pointer holds it;
///  - tilt (device tilt; on the desktop the mouse x or a gamepad stick stands in);
///  - the on-screen left and right buttons, or the arrow keys (keyboardSteer).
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
  /// Keyboard steering (arrow keys or A/D): -1 left, 0 none, 1 right.
  float keyboardSteer = 0.0f;
  /// Tilt of the device, or its desktop stand-in: -1 full left .. 1 full right.
  float tilt = 0.0f;
  /// The on-screen steering buttons are pressed.
  bool leftButton = false;
  bool rightButton = false;

  /// Lets go of every control.
  void Release() { *this = DriverInput{}; }
};

}  // namespace engine
