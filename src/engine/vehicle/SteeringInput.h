#pragma once

#include "engine/vehicle/DriverInput.h"

namespace engine {

/// Turns the driver's steering sources into one steering demand, -1 full left .. 1 full right.
///
/// The scheme's own source (the held on-screen wheel, tilt, the on-screen buttons) wins while it
/// is in use; otherwise the keys or the stick steer. A held key eases in: its share of the lock
/// grows at kKeyRate per second and is shaped by kKeyCurve, so a tap turns the wheels a little and
/// a hold turns them fully; on release, or turning the other way, it falls back at kKeyReturnRate.
/// A stick is proportional past its dead zone (the front end's), shaped by kStickCurve for fine
/// control near the centre and slewed at kStickRate so a flick does not jerk the bus. Both are
/// scaled by the caller's keyLimit, which falls with speed (VehicleController::KeySteerLimit).
///
/// The on-screen wheel keeps an angle of its own: while held it follows the pointer; otherwise it
/// shows the keys' or stick's turn, and with neither it returns to the centre at kReturnRate.
class SteeringInput {
 public:
  /// The control scheme the steering comes from.
  enum class Source {
    kWheel,    ///< on-screen steering wheel (keyboard eases it)
    kTilt,     ///< device tilt or its desktop stand-in
    kButtons,  ///< on-screen left/right buttons or the arrow keys
  };

  /// A held key's share of the lock grows by this much per second (full after about 0.55 s).
  static constexpr float kKeyRate = 1.8f;
  /// ... and falls back by this much per second on release or reversal.
  static constexpr float kKeyReturnRate = 4.0f;
  /// Demand = share ^ kKeyCurve: soft at first, full at the end.
  static constexpr float kKeyCurve = 1.4f;
  /// Stick demand = deflection ^ kStickCurve (with its sign), slewed at kStickRate per second.
  static constexpr float kStickCurve = 1.3f;
  static constexpr float kStickRate = 4.0f;
  /// Wheel returning to the centre on its own, per second.
  static constexpr float kReturnRate = 2.5f;
  /// Tilt below this magnitude counts as none; the rest is rescaled to 0..1.
  static constexpr float kTiltDeadZone = 0.05f;

  /// The demand for one physics step of dt seconds; keyLimit (0..1) scales the keys and the stick.
  float Update(const DriverInput& input, Source source, float dt, float keyLimit = 1.0f);
  /// Angle of the on-screen wheel, -1..1 (for drawing it).
  float WheelAngle() const { return wheel_; }
  /// Centres the wheel.
  void Reset() {
    wheel_ = 0.0f;
    key_ = 0.0f;
  }

  /// The tilt value that gives a wanted demand (inverse of the dead zone), for automatic drivers.
  static float TiltFor(float demand);

 private:
  // The keys' or stick's demand after easing; whether they are in use.
  float KeysDemand(const DriverInput& input, float dt);
  bool KeysActive(const DriverInput& input) const { return input.keyboardSteer != 0.0f || key_ != 0.0f; }

  float wheel_ = 0.0f;
  float key_ = 0.0f;  // the key's share of the lock (linear), or the stick's shaped demand
};

}  // namespace engine
