#pragma once

#include <cstdint>

namespace app {

/// Steering by tilting the phone, from its accelerometer: turning the phone clockwise in the
/// player's hands, as a steering wheel, steers right. The angle is that of gravity in the plane of
/// the screen, so it reads the same whichever way round the phone is held, upright or on either
/// side; it is measured from a calibrated centre, the way the player held the phone when the
/// level started (Recalibrate), so nobody has to hold it exactly level.
///
/// Tilt() is -1 (full left) .. 1 (full right), reached at kFullTiltDegrees either side of the
/// centre, smoothed against hand tremor (kSmoothingSeconds). The dead zone around the centre is
/// the vehicle's (engine::SteeringInput::kTiltDeadZone, applied to every tilt source). A phone
/// lying nearly flat has no meaningful angle: its readings are skipped and the last tilt kept.
///
/// Pure logic fed by SdlInput from SDL's sensor events; without a sensor it never has a reading,
/// and the keys and the stick stand in for tilt (they steer in every scheme).
class TiltSensor {
 public:
  /// Tilt of the phone from its centre, degrees, that gives full lock.
  static constexpr float kFullTiltDegrees = 30.0f;
  /// Time constant of the smoothing, seconds.
  static constexpr float kSmoothingSeconds = 0.08f;
  /// Gravity in the screen's plane below this (m/s²) means the phone lies too flat to read.
  static constexpr float kMinimumInPlane = 3.0f;

  /// The accelerometer reading (m/s², gravity included; x right, y up along the screen, z out of
  /// it, as SDL gives it) from the sensor with SDL instance id sensor. Readings of other sensors
  /// are ignored once one is chosen (SetSensor).
  void OnAccelerometer(std::int32_t sensor, float x, float y, float z);
  /// The sensor to listen to (-1, the default: any).
  void SetSensor(std::int32_t sensor) { sensor_ = sensor; }

  /// Takes the next reading's angle as the centre (the first reading always sets it).
  void Recalibrate() { calibrated_ = false; }
  /// Advances the smoothing by dt seconds; returns Tilt().
  float Step(float dt);

  /// Whether any reading came in (a sensor exists and reports).
  bool HasReading() const { return hasReading_; }
  float Tilt() const { return tilt_; }
  /// The centre's angle, radians (0 before the first reading).
  float CentreRadians() const { return centre_; }

 private:
  std::int32_t sensor_ = -1;
  bool hasReading_ = false;
  bool calibrated_ = false;
  float centre_ = 0.0f;
  float target_ = 0.0f;  // unsmoothed tilt of the latest reading
  float tilt_ = 0.0f;
};

}  // namespace app
