#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

class btRigidBody;

namespace engine {

/// A simulated body. Its solid colliders (on its object and below) form its shape; the simulation
/// moves its object.
///
/// Constraints freeze motion along or about world axes: FreezeAll holds the body where it is
/// (velocities are cleared and forces no longer move it); None releases it.
class RigidBody : public Component {
 public:
  /// Constraint flags; combine with |.
  enum Constraints : std::uint32_t {
    kNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
  };

  /// mass in kg (default 1); a kinematic body follows its object and pushes others.
  explicit RigidBody(float mass = 1.0f, bool kinematic = false) : mass_(mass), kinematic_(kinematic) {}

  float Mass() const { return mass_; }
  bool IsKinematic() const { return kinematic_; }
  /// Linear velocity, m/s, world.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  /// Angular velocity, rad/s, world.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  /// Force in newtons at the centre of mass, for the next step.
  void AddForce(const Vec3& force);
  void AddImpulse(const Vec3& impulse);

  std::uint32_t GetConstraints() const { return constraints_; }
  void SetConstraints(std::uint32_t flags);

  /// Centre of mass in the object's local space (default the origin); set before activation.
  const Vec3& CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vec3& c) { centerOfMass_ = c; }
  /// Linear and angular damping, 0..1 per second (defaults 0.05, 0.1).
  void SetDamping(float linear, float angular) {
    linearDamping_ = linear;
    angularDamping_ = angular;
  }
  /// Friction of the body's surfaces (default 0.5).
  void SetFriction(float f) { friction_ = f; }

  /// The Bullet body while in the world (engine code only: the vehicle).
  btRigidBody* Native() const { return native_; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  void ApplyConstraints();

  float mass_;
  bool kinematic_;
  std::uint32_t constraints_ = kNone;
  Vec3 centerOfMass_{};
  float linearDamping_ = 0.05f;
  float angularDamping_ = 0.1f;
  float friction_ = 0.5f;
  btRigidBody* native_ = nullptr;
  // Velocities set before the body entered the world.
  Vec3 pendingVelocity_{};
  Vec3 pendingAngular_{};
};

}  // namespace engine
