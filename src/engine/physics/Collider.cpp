#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Collider::Collider() : serial_(nextSerial++) {}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (inWorld_) Object().GetScene().Physics().MarkDirty(*this);
}

void Collider::OnActivate() {
  Object().GetScene().Physics().AddCollider(*this);
}
void Collider::OnDeactivate() {
  Object().GetScene().Physics().RemoveCollider(*this);
}

}  // namespace engine
