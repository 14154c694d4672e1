#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class RigidBody;

/// A collision shape on a scene object. A solid collider under a rigid body (on the body's object
/// or below it) becomes part of that body; one without a body is static world geometry. A trigger
/// collider reports overlaps instead of colliding; under a body it moves with it.
///
/// Disabling the component, or deactivating its object, takes the collider out of the world.
class Collider : public Component {
 public:
  /// The shape kinds the physics knows.
  enum class Shape {
    kBox,     ///< size: full extents, world units
    kSphere,  ///< radius
  };

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// A camera cannot see through it (a building): a view ray (RayQuery::viewBlockersOnly) finds it
  /// when it is fixed, not part of a body. Default false.
  bool BlocksViews() const { return blocksViews_; }
  void SetBlocksViews(bool blocks);
  /// Centre of the shape in the object's local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& c);
  /// Sliding friction coefficient (default 0.6) used when this collider is static geometry.
  float Friction() const { return friction_; }
  void SetFriction(float f) { friction_ = f; }

  virtual Shape ShapeKind() const = 0;
  /// Box extents (full size) or (2r, 2r, 2r) for a sphere, before the object's scale.
  virtual Vec3 Extents() const = 0;

  /// Stable id in creation order; orders physics events deterministically.
  std::uint64_t Serial() const { return serial_; }
  /// The body this collider belongs to while it is in the world, or null.
  RigidBody* AttachedBody() const { return attachedBody_; }

 protected:
  Collider();
  void OnActivate() override;
  void OnDeactivate() override;
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  bool blocksViews_ = false;
  Vec3 center_{};
  float friction_ = 0.6f;
  std::uint64_t serial_;
  bool inWorld_ = false;
  RigidBody* attachedBody_ = nullptr;
};

/// A box collider; size in local units (scaled by the object's scale), default 1 × 1 × 1.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, bool trigger = false, const Vec3& center = {}) : size_(size) {
    SetTrigger(trigger);
    SetCenter(center);
  }
  Shape ShapeKind() const override { return Shape::kBox; }
  Vec3 Extents() const override { return size_; }
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& s) {
    size_ = s;
    ShapeChanged();
  }

 private:
  Vec3 size_{1, 1, 1};
};

/// A sphere collider; radius in local units, default 0.5.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, bool trigger = false) : radius_(radius) { SetTrigger(trigger); }
  Shape ShapeKind() const override { return Shape::kSphere; }
  Vec3 Extents() const override { return {radius_ * 2, radius_ * 2, radius_ * 2}; }
  float Radius() const { return radius_; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
