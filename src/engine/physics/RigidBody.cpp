/*
 * Passes velocities, forces and axis constraints on to the Bullet body while native_ is set, and
 * keeps velocities in the pending fields while it is null. Activation registers the component with
 * its scene's PhysicsWorld, and deactivation saves the current motion before leaving it. Each
 * velocity setter masks by the factors that ApplyConstraints last gave Bullet.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

Vec3 RigidBody::Velocity() const {
  return native_ ? FromBt(native_->getLinearVelocity()) : pendingVelocity_;
}

void RigidBody::SetVelocity(const Vec3& v) {
  pendingVelocity_ = v;
  if (native_) {
    // Bullet stores a velocity as given, so the factor (0 on a frozen axis, 1 on a free one) must
    // be applied here or a frozen axis would move.
    native_->setLinearVelocity(ToBt(v) * native_->getLinearFactor());
    native_->activate(true);
  }
}

Vec3 RigidBody::AngularVelocity() const {
  return native_ ? FromBt(native_->getAngularVelocity()) : pendingAngular_;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
  pendingAngular_ = w;
  if (native_) {
    native_->setAngularVelocity(ToBt(w) * native_->getAngularFactor());
    native_->activate(true);
  }
}

// Unlike a velocity, a force is not kept for later: with no Bullet body it is dropped.
void RigidBody::AddForce(const Vec3& force) {
  if (native_) native_->applyCentralForce(ToBt(force));
}

void RigidBody::AddImpulse(const Vec3& impulse) {
  if (native_) native_->applyCentralImpulse(ToBt(impulse));
}

void RigidBody::SetConstraints(std::uint32_t flags) {
  constraints_ = flags;
  ApplyConstraints();
}

void RigidBody::ApplyConstraints() {
  if (!native_) return;
  auto axis = [&](std::uint32_t fx, std::uint32_t fy, std::uint32_t fz) {
    return btVector3((constraints_ & fx) ? 0 : 1, (constraints_ & fy) ? 0 : 1, (constraints_ & fz) ? 0 : 1);
  };
  // Flags 2 (kFreezePositionY) give lin = (1, 0, 1), so a velocity of (3, -2, 0) becomes (3, 0, 0)
  // below.
  btVector3 lin = axis(kFreezePositionX, kFreezePositionY, kFreezePositionZ);
  btVector3 ang = axis(kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
  native_->setLinearFactor(lin);
  native_->setAngularFactor(ang);
  // A frozen axis also loses its current motion, so the body stops where it is.
  native_->setLinearVelocity(native_->getLinearVelocity() * lin);
  native_->setAngularVelocity(native_->getAngularVelocity() * ang);
  native_->activate(true);
}

void RigidBody::OnActivate() {
  Object().GetScene().Physics().AddBody(*this);
}
void RigidBody::OnDeactivate() {
  if (native_) {
    // Copied before RemoveBody, so the getters still have the last motion once native_ is null.
    pendingVelocity_ = FromBt(native_->getLinearVelocity());
    pendingAngular_ = FromBt(native_->getAngularVelocity());
  }
  Object().GetScene().Physics().RemoveBody(*this);
}

}  // namespace engine
