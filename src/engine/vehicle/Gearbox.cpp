/*
 * Runs each gear change as a countdown that ends by engaging the stored target.
 */
#include "engine/vehicle/Gearbox.h"

#include <algorithm>

namespace engine {

int Gearbox::Clamp(int gear) const {
  return std::clamp(gear, -1, ForwardGearCount());
}

void Gearbox::Request(int gear) {
  target_ = Clamp(gear);
  // The tiny floor matters when the delay is zero: Step engages the target only while shiftLeft_
  // is positive, so a plain 0 would leave the change pending.
  shiftLeft_ = std::max(settings_->gearShiftDelay, 1e-6f);
}

void Gearbox::Engage(int gear) {
  gear_ = target_ = Clamp(gear);
  shiftLeft_ = 0.0f;
}

void Gearbox::Step(float dt, float engineRpm) {
  if (shiftLeft_ > 0.0f) {
    shiftLeft_ -= dt;
    if (shiftLeft_ <= 1e-6f) Engage(target_);
    return;
  }
  if (mode_ != Mode::kSemiAutomatic || gear_ < 1) return;
  if (engineRpm > settings_->shiftUpRpm && gear_ < ForwardGearCount()) {
    Request(gear_ + 1);
  } else if (engineRpm < settings_->shiftDownRpm && gear_ > 1) {
    Request(gear_ - 1);
  }
}

float Gearbox::Ratio() const {
  if (gear_ == 0) return 0.0f;
  if (gear_ < 0) return -settings_->reverseRatio * settings_->finalDrive;
  return settings_->gearRatios[static_cast<std::size_t>(gear_ - 1)] * settings_->finalDrive;
}

}  // namespace engine
