/*
 * Eases and shapes raw driver input into one steering demand, keeping the on-screen wheel's angle
 * and the keys' progress from step to step.
 */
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

float SteeringInput::KeysDemand(const DriverInput& input, float dt) {
  const float target = Clamp1(input.keyboardSteer);
  if (input.steerAnalog) {
    const float shaped = std::copysign(std::pow(std::fabs(target), kStickCurve), target);
    key_ = MoveTowards(key_, shaped, kStickRate * dt);
    return key_;
  }
  // A negative product means the key now points away from the eased value: from 0.5 with target
  // -1, it falls at 4 per second before building up left at 1.8.
  const bool easingOff = target == 0.0f || target * key_ < 0.0f;
  key_ = MoveTowards(key_, target, (easingOff ? kKeyReturnRate : kKeyRate) * dt);
  return std::copysign(std::pow(std::fabs(key_), kKeyCurve), key_);
}

float SteeringInput::Update(const DriverInput& input, Source source, float dt, float keyLimit) {
  const bool keysActive = KeysActive(input);
  // Worked out for every source, so key_ keeps easing even while another source steers.
  const float keys = KeysDemand(input, dt) * std::clamp(keyLimit, 0.0f, 1.0f);
  switch (source) {
    case Source::kWheel:
      if (input.wheelHeld) {
        wheel_ = Clamp1(input.wheelPosition);
      } else if (keysActive) {
        wheel_ = keys;
      } else {
        wheel_ = MoveTowards(wheel_, 0.0f, kReturnRate * dt);
      }
      return wheel_;
    case Source::kTilt: {
      float t = Clamp1(input.tilt);
      float magnitude = std::fabs(t);
      if (magnitude < kTiltDeadZone) return keysActive ? keys : 0.0f;
      // Rescaling avoids a jump at the dead zone's edge: tilt 0.525 gives 0.475 / 0.95 = 0.5.
      return std::copysign((magnitude - kTiltDeadZone) / (1.0f - kTiltDeadZone), t);
    }
    case Source::kButtons: {
      float buttons = (input.rightButton ? 1.0f : 0.0f) - (input.leftButton ? 1.0f : 0.0f);
      // Both buttons together give 0 and still override the keys.
      return input.leftButton || input.rightButton ? buttons : keys;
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
