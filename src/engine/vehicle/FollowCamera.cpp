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
  PhysicsWorld& physics = GetEngine().ActiveScene().Physics();
  if (KnownClear(physics, pivot, pivot + dir * (length + clearance))) return place;
  RayQuery views;
  views.viewBlockersOnly = true;
  const auto hit = physics.Raycast(pivot, dir, length + clearance, views);
  if (!hit) return place;
  // At once, so no frame is drawn from inside the blocker; the easing takes it back out.
  return pivot + dir * std::max(closest, std::min(length, hit->distance - clearance));
}

// Down an open street the line to the target crosses no building for many frames: one look at the
// bounds of the view blockers around it shows that no ray inside that box can hit one, and the rays
// are skipped while the line stays in the box and no fixed collider changed. A box with a blocker
// in it is kept too, so that near buildings the ray is cast without a new look every frame.
bool FollowCamera::KnownClear(PhysicsWorld& physics, const Vec3& from, const Vec3& to) {
  const Vec3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
  const Vec3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
  physics.Sync();  // a fixed collider the scene moved counts from now on
  const bool inside = lo.x >= lookedLo_.x && lo.y >= lookedLo_.y && lo.z >= lookedLo_.z &&
                      hi.x <= lookedHi_.x && hi.y <= lookedHi_.y && hi.z <= lookedHi_.z;
  if (lookedAt_ != 0 && lookedAt_ == physics.FixedVersion() && inside) return lookedClear_;
  const Vec3 around{kLookAround, kLookAround, kLookAround};
  lookedLo_ = lo - around;
  lookedHi_ = hi + around;
  lookedClear_ = !physics.ViewBlockersNear(lookedLo_, lookedHi_);
  lookedAt_ = physics.FixedVersion();
  return lookedClear_;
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
