#include "engine/vehicle/SteeringInput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp1(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}

float MoveTowards(float current, float target, float step) {
  if (std::fabs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

}  // namespace

float SteeringInput::Update(const DriverInput& input, Source source, float dt) {
  switch (source) {
    case Source::kWheel:
      if (input.wheelHeld) {
        wheel_ = Clamp1(input.wheelPosition);
      } else if (input.keyboardSteer != 0.0f) {
        wheel_ = MoveTowards(wheel_, Clamp1(input.keyboardSteer), kKeyboardRate * dt);
      } else {
        wheel_ = MoveTowards(wheel_, 0.0f, kReturnRate * dt);
      }
      return wheel_;
    case Source::kTilt: {
      float t = Clamp1(input.tilt);
      float magnitude = std::fabs(t);
      if (magnitude < kTiltDeadZone) return 0.0f;
      return std::copysign((magnitude - kTiltDeadZone) / (1.0f - kTiltDeadZone), t);
    }
    case Source::kButtons: {
      float buttons = (input.rightButton ? 1.0f : 0.0f) - (input.leftButton ? 1.0f : 0.0f);
      return buttons != 0.0f ? buttons : Clamp1(input.keyboardSteer);
    }
  }
  return 0.0f;
}

float SteeringInput::TiltFor(float demand) {
  float d = Clamp1(demand);
  if (d == 0.0f) return 0.0f;
  return std::copysign(kTiltDeadZone + std::fabs(d) * (1.0f - kTiltDeadZone), d);
}

}  // namespace engine
