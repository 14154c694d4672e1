/*
 * Sorts the pairs of Bullet's broad phase into those with a trigger, tested here for overlap
 * alone, and the rest, left to the default narrow phase. Attach makes BeforeStep empty overlaps_
 * ahead of each simulation step; NearCallback then hands trigger pairs to ListOverlaps, which adds
 * the keys of overlapping colliders. Without Attach the list would only grow.
 */
#include "engine/physics/TriggerPairDispatcher.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

TriggerPairDispatcher::TriggerPairDispatcher(btCollisionConfiguration* config, ColliderLookup colliderOf)
    : btCollisionDispatcher(config), colliderOf_(std::move(colliderOf)) {
  setNearCallback(&NearCallback);
}

void TriggerPairDispatcher::Attach(btDynamicsWorld& world) {
  world.setInternalTickCallback(&BeforeStep, this, /*isPreTick=*/true);
}

void TriggerPairDispatcher::BeforeStep(btDynamicsWorld* world, btScalar) {
  static_cast<TriggerPairDispatcher*>(world->getWorldUserInfo())->overlaps_.clear();
}

void TriggerPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                         const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) {
    // The default callback makes this check itself; a pair settled here never gets there, so
    // filtered pairs and pairs of two inactive objects must be dropped first.
    if (!d.needsCollision(a, b)) return;
    if (static_cast<TriggerPairDispatcher&>(d).ListOverlaps(*a, *b)) return;
  }
  defaultNearCallback(pair, d, info);
}

bool TriggerPairDispatcher::ListOverlaps(const btCollisionObject& a, const btCollisionObject& b) {
  auto list = [&](const Collider* x, const Collider* y) {
    if (const auto key = KeyOf(x, y)) overlaps_.push_back(*key);
  };
  const btCollisionObject* single = &a;
  const btCollisionObject* other = &b;
  // After the swap only other can be a compound, so one loop serves both orders.
  if (single->getCollisionShape()->isCompound()) std::swap(single, other);
  const btCollisionShape& shape = *single->getCollisionShape();
  if (shape.isCompound()) return false;  // two bodies: never a trigger pair
  const btTransform& pose = single->getWorldTransform();
  if (!other->getCollisionShape()->isCompound()) {
    const auto overlap =
        bullet::ShapesOverlap(shape, pose, *other->getCollisionShape(), other->getWorldTransform());
    if (overlap == bullet::Overlap::kUnsupported) return false;
    if (overlap == bullet::Overlap::kOverlapping) list(colliderOf_(single, -1), colliderOf_(other, -1));
    return true;
  }
  const auto& compound = static_cast<const btCompoundShape&>(*other->getCollisionShape());
  const int n = compound.getNumChildShapes();
  // All children are checked before any is listed: with a box followed by a capsule, a single loop
  // could list the box and then return false, leaving the pair half settled when the narrow phase
  // takes it over.
  for (int i = 0; i < n; ++i) {
    const int kind = compound.getChildShape(i)->getShapeType();
    if (kind != BOX_SHAPE_PROXYTYPE && kind != SPHERE_SHAPE_PROXYTYPE) return false;
  }
  for (int i = 0; i < n; ++i) {
    // A child's transform is relative to its body: unrotated, a body at x = 10 with a child at x =
    // 2 puts the child at x = 12.
    const btTransform child = other->getWorldTransform() * compound.getChildTransform(i);
    if (bullet::ShapesOverlap(shape, pose, *compound.getChildShape(i), child) ==
        bullet::Overlap::kOverlapping)
      list(colliderOf_(single, -1), colliderOf_(other, i));
  }
  return true;
}

std::optional<TriggerPairDispatcher::PairKey> TriggerPairDispatcher::KeyOf(const Collider* a,
                                                                           const Collider* b) {
  if (a == nullptr || b == nullptr || a == b) return std::nullopt;
  // The null test matters, as two colliders without a body would otherwise compare equal and be
  // rejected.
  if (a->AttachedBody() != nullptr && a->AttachedBody() == b->AttachedBody()) return std::nullopt;
  // Serials 9 and 4 give (4, 9) in either order, so a pair has one key whichever side comes first.
  return std::minmax(a->Serial(), b->Serial());
}

}  // namespace engine
