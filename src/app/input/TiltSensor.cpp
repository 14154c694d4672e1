#include "app/input/TiltSensor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

void TiltSensor::OnAccelerometer(std::int32_t sensor, float x, float y, float /*z*/) {
  if (sensor_ >= 0 && sensor != sensor_) return;
  if (!std::isfinite(x) || !std::isfinite(y) || std::hypot(x, y) < kMinimumInPlane) return;
  // Turning the phone clockwise turns gravity anticlockwise in the phone's own axes.
  const float angle = std::atan2(y, x);
  if (!calibrated_) {
    centre_ = angle;
    calibrated_ = true;
  }
  float delta = angle - centre_;
  // The shorter way round, so a centre near ±180° does not jump.
  const auto pi = std::numbers::pi_v<float>;
  while (delta > pi) delta -= 2.0f * pi;
  while (delta < -pi) delta += 2.0f * pi;
  const float full = kFullTiltDegrees * pi / 180.0f;
  target_ = std::clamp(delta / full, -1.0f, 1.0f);
  if (!hasReading_) tilt_ = target_;
  hasReading_ = true;
}

float TiltSensor::Step(float dt) {
  if (dt > 0.0f) tilt_ += (target_ - tilt_) * (1.0f - std::exp(-dt / kSmoothingSeconds));
  return tilt_;
}

}  // namespace app
