/*
 * Each step moves the stored pitch and volume part of the way toward targets worked out from speed
 * and engine state.
 */
#include "app/audio/EngineTone.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
float SpeedFraction(float speedKmh) {
  return std::clamp(std::abs(speedKmh) / EngineTone::kTopSpeedKmh, 0.0f, 1.0f);
}
}  // namespace

float EngineTone::TargetPitch(float speedKmh, bool engineOn) {
  return engineOn ? 0.8f + 1.4f * SpeedFraction(speedKmh) : 0.5f;
}

float EngineTone::TargetVolume(float speedKmh, bool engineOn) {
  return engineOn ? 0.35f + 0.35f * SpeedFraction(speedKmh) : 0.0f;
}

void EngineTone::Step(float dt, float speedKmh, bool engineOn) {
  if (!(dt > 0.0f)) return;
  // For a steady target, two half steps leave the same gap as one full step, so frame rate does
  // not matter.
  const float k = 1.0f - std::exp(-kEaseRate * dt);
  pitch_ += (TargetPitch(speedKmh, engineOn) - pitch_) * k;
  volume_ += (TargetVolume(speedKmh, engineOn) - volume_) * k;
}

}  // namespace app
