#pragma once

// Bullet's collision dispatcher with the pairs that hold a trigger settled by the engine's own
// overlap test. Engine-internal: include only from engine .cpp files that already use Bullet.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Collider;

/// A trigger event only asks whether two colliders overlap, not for the contact points and the
/// persistent manifold that Bullet's narrow phase works out for a pair (a box against a box is
/// thousands of instructions a step, and a bus stands in a stop's volumes for seconds). This
/// dispatcher's near callback settles every pair with a trigger in it (an object without contact
/// response) by ShapesOverlap, a body's compound collider by collider, and lists the colliders
/// found overlapping; every other pair, and a pair with a shape ShapesOverlap does not know, goes
/// through Bullet's narrow phase as before.
class TriggerPairDispatcher : public btCollisionDispatcher {
 public:
  /// Two colliders' serials, the smaller first.
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  /// The collider behind a Bullet object and, for a body's compound, the index of its child
  /// (-1 for an object of one collider); null when there is none.
  using ColliderLookup = std::function<Collider*(const btCollisionObject*, int childIndex)>;

  TriggerPairDispatcher(btCollisionConfiguration* config, ColliderLookup colliderOf);

  /// The key of two colliders met in the narrow phase, or nothing when they cannot make an event:
  /// a missing one, a collider with itself, or two colliders of one body.
  static std::optional<PairKey> KeyOf(const Collider* a, const Collider* b);

  /// Empties the list as each of the world's simulation steps begins (takes the world's tick
  /// callback before the step and its user info).
  void Attach(btDynamicsWorld& world);

  /// The overlapping trigger pairs that the current or last simulation step found, in the order
  /// met (a pair may repeat). Colliders of one body never pair, nor a collider with itself.
  const std::vector<PairKey>& Overlaps() const { return overlaps_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
  static void BeforeStep(btDynamicsWorld* world, btScalar);
  bool ListOverlaps(const btCollisionObject& a, const btCollisionObject& b);

  ColliderLookup colliderOf_;
  std::vector<PairKey> overlaps_;
};

}  // namespace engine
