#pragma once

#include "engine/vehicle/DriverInput.h"

namespace engine {

/// Turns the driver's steering sources into one steering demand, -1 full left .. 1 full right.
///
/// The on-screen wheel keeps an angle of its own: while held it follows the pointer; otherwise the
/// keyboard turns it at kKeyboardRate, and with no key it returns to the centre at kReturnRate.
class SteeringInput {
 public:
  /// The control scheme the steering comes from.
  enum class Source {
    kWheel,    ///< on-screen steering wheel (keyboard eases it)
    kTilt,     ///< device tilt or its desktop stand-in
    kButtons,  ///< on-screen left/right buttons or the arrow keys
  };

  /// Wheel turned by the keyboard, full turns per second of the -1..1 range.
  static constexpr float kKeyboardRate = 1.5f;
  /// Wheel returning to the centre on its own, per second.
  static constexpr float kReturnRate = 2.5f;
  /// Tilt below this magnitude counts as none; the rest is rescaled to 0..1.
  static constexpr float kTiltDeadZone = 0.05f;

  /// The demand for one physics step of dt seconds.
  float Update(const DriverInput& input, Source source, float dt);
  /// Angle of the on-screen wheel, -1..1 (for drawing it).
  float WheelAngle() const { return wheel_; }
  /// Centres the wheel.
  void Reset() { wheel_ = 0.0f; }

  /// The tilt value that gives a wanted demand (inverse of the dead zone), for automatic drivers.
  static float TiltFor(float demand);

 private:
  float wheel_ = 0.0f;
};

}  // namespace engine
