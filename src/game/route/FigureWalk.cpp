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
  const bool sameParts = posed_ && limbs == posedLimbs_ && body == posedBody_;
  if (sameParts && swing_ == posedSwing_) return;
  if (!sameParts) {
    for (std::size_t i = 0; i < limbs.size(); ++i)
      restY_[i] = limbs[i] != nullptr ? limbs[i]->LocalPosition().y : 0.0f;
    restY_[4] = body != nullptr ? body->LocalPosition().y : 0.0f;
  }
  posed_ = true;
  posedSwing_ = swing_;
  posedLimbs_ = limbs;
  posedBody_ = body;
  // A straight leg of the hips' height, swung by the angle, reaches this much less far down.
  const float legLength = limbs[0] != nullptr ? restY_[0] : restY_[1];
  const float dip = legLength * (1.0f - std::cos(swing_ * std::numbers::pi_v<float> / 180.0f));
  const float angles[4] = {swing_, -swing_, -swing_ * 0.66f, swing_ * 0.66f};
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    if (limbs[i] == nullptr) continue;
    limbs[i]->SetLocalRotation(engine::Quat::AngleAxis(angles[i], engine::Vec3::Right()));
    engine::Vec3 p = limbs[i]->LocalPosition();
    p.y = restY_[i] - dip;
    limbs[i]->SetLocalPosition(p);
  }
  if (body != nullptr) {
    engine::Vec3 p = body->LocalPosition();
    p.y = restY_[4] - dip;
    body->SetLocalPosition(p);
  }
}
