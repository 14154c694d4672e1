/*
 * Stores collider settings and tells the scene's physics world about changes while the collider is
 * in it, between activation and deactivation.
 */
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

void Collider::SetBlocksViews(bool blocks) {
  if (blocksViews_ == blocks) return;
  blocksViews_ = blocks;
  // A camera may hold a verdict on the views around it.
  if (inWorld_) Object().GetScene().Physics().ViewBlockingChanged();
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Box and sphere constructors get here before joining a world; the test keeps them from asking
  // for a scene. Marking only defers the rebuild to the next Sync.
  if (inWorld_) Object().GetScene().Physics().MarkDirty(*this);
}

void Collider::OnActivate() {
  Object().GetScene().Physics().AddCollider(*this);
}
void Collider::OnDeactivate() {
  Object().GetScene().Physics().RemoveCollider(*this);
}

}  // namespace engine
