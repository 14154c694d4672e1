#include "engine/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 FollowCamera::Desired() const {
  Vec3 forward = target->Forward();
  forward.y = 0.0f;
  forward = forward.Normalized();
  return target->Position() - forward * distance + Vec3::Up() * height;
}

Vec3 FollowCamera::Clear(const Vec3& place) {
  if (!keepViewClear) return place;
  const Vec3 pivot = target->Position() + Vec3::Up() * pivotHeight;
  const Vec3 out = place - pivot;
  const float length = out.Length();
  if (length <= closest) return place;
  const Vec3 dir = out * (1.0f / length);
  RayQuery views;
  views.viewBlockersOnly = true;
  const auto hit = GetEngine().ActiveScene().Physics().Raycast(pivot, dir, length + clearance, views);
  if (!hit) return place;
  // At once, so no frame is drawn from inside the blocker; the easing takes it back out.
  return pivot + dir * std::max(closest, std::min(length, hit->distance - clearance));
}

void FollowCamera::Snap() {
  if (target == nullptr) return;
  Object().SetPosition(Clear(Desired()));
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
  Object().SetPosition(Clear(Vec3::Lerp(Object().Position(), Desired(), t)));
  Object().LookAt(target->Position() + Vec3::Up() * 1.5f);
}

}  // namespace engine
