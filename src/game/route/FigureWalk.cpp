#include "game/route/FigureWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

// How quickly the stride fades in and out (per second): a quarter of a second to reach full swing.
constexpr float kStrideRate = 4.0f;
// Below this speed (metres per second) the figure counts as standing.
constexpr float kStandingSpeed = 0.05f;

}  // namespace

void FigureWalk::OnFirstFrame() {
  last_ = Object().Position();
}

void FigureWalk::OnLateFrame() {
  const engine::Vec3 now = Object().Position();
  const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
  last_ = now;
  const float dt = GetEngine().DeltaTime();
  // A jump (a figure placed somewhere else) is not a step.
  const bool walking = dt > 0.0f && moved > kStandingSpeed * dt && moved < 5.0f;
  if (walking) phase_ += moved / std::max(stepLength, 0.05f) * std::numbers::pi_v<float>;
  const float target = walking ? 1.0f : 0.0f;
  stride_ += std::clamp(target - stride_, -kStrideRate * dt, kStrideRate * dt);
  // Standing, the cycle eases to the nearest rest pose instead of freezing mid-step.
  if (!walking && stride_ <= 0.0f) phase_ = 0.0f;
  swing_ = std::sin(phase_) * swingDegrees * stride_;
  if (posed_ && swing_ == posedSwing_ && limbs == posedLimbs_) return;
  posed_ = true;
  posedSwing_ = swing_;
  posedLimbs_ = limbs;
  const float angles[4] = {swing_, -swing_, -swing_ * 0.66f, swing_ * 0.66f};
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    if (limbs[i] != nullptr)
      limbs[i]->SetLocalRotation(engine::Quat::AngleAxis(angles[i], engine::Vec3::Right()));
  }
}
