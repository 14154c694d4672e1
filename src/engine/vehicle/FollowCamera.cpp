#include "engine/vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Vec3 FollowCamera::Desired() const {
  Vec3 forward = target->Forward();
  forward.y = 0.0f;
  forward = forward.Normalized();
  return target->Position() - forward * distance + Vec3::Up() * height;
}

void FollowCamera::Snap() {
  if (target == nullptr) return;
  Object().SetPosition(Desired());
  Object().LookAt(target->Position() + Vec3::Up() * 1.5f);
}

void FollowCamera::OnFirstFrame() {
  if (target == nullptr) target = GetEngine().FindWithTag("Player");
  Snap();
}

void FollowCamera::OnLateFrame() {
  if (target == nullptr) return;
  float dt = GetEngine().DeltaTime();
  float t = damping > 0.0f ? 1.0f - std::exp(-damping * dt) : 1.0f;
  Object().SetPosition(Vec3::Lerp(Object().Position(), Desired(), t));
  Object().LookAt(target->Position() + Vec3::Up() * 1.5f);
}

}  // namespace engine
