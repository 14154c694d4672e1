#pragma once

// Whether two collider shapes overlap, without the contact points Bullet's narrow phase works out.
// Engine-internal: include only from engine .cpp files that already use Bullet.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace engine::bullet {

/// What ShapesOverlap found.
enum class Overlap {
  kApart,        ///< no common volume (shapes that only touch are apart)
  kOverlapping,  ///< the shapes share some volume
  kUnsupported,  ///< a shape is neither a box nor a sphere: ask Bullet's narrow phase
};

/// Whether shape a at pose ta and shape b at pose tb share volume, for the shapes colliders are
/// made of (btBoxShape with its margin inside its half extents, btSphereShape). Gives what Bullet's
/// narrow phase gives, a contact with a negative distance (what a trigger event counts), at a small
/// fraction of its cost (no contact points, no manifold): two boxes meet as sharp boxes, a ball meets
/// a box whose edges and corners are rounded by its margin. Poses are rigid (no scaling).
Overlap ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                      const btTransform& tb);

}  // namespace engine::bullet
