#include "engine/vehicle/RaycastChassis.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <cmath>

#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Wheel rays see solid geometry only: not the vehicle's own body, not trigger volumes.
class SolidGroundRaycaster final : public btVehicleRaycaster {
 public:
  SolidGroundRaycaster(btDiscreteDynamicsWorld& world, const btRigidBody* self)
      : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, const btRigidBody* s)
          : ClosestRayResultCallback(f, t), self(s) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
          return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
      const btRigidBody* self;
    };
    Callback cb(from, to, self_);
    // The default convex ray test loses precision on large boxes (a whole ground); GJK keeps the
    // wheels from wandering and jittering there.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDiscreteDynamicsWorld& world_;
  const btRigidBody* self_;
};

}  // namespace

struct RaycastChassis::Impl : btActionInterface {
  btDiscreteDynamicsWorld& world;
  const RigidBody& body;
  btRigidBody* chassis;
  SolidGroundRaycaster raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::function<void()> afterMove;
  float brakeForce[kWheelCount] = {};
  Vec3 centerOfMass;  // where Bullet's body frame sits in the object's space

  Impl(btDiscreteDynamicsWorld& w, const RigidBody& b, std::function<void()> after)
      : world(w), body(b), chassis(b.Native()), raycaster(w, b.Native()), afterMove(std::move(after)) {}

  void updateAction(btCollisionWorld*, btScalar step) override {
    if (body.Native() != chassis) return;
    // Bullet brakes with an impulse limit per step.
    // The body has moved for this step; the wheels' support for the next one is not yet applied.
    if (afterMove) afterMove();
    for (int i = 0; i < kWheelCount; ++i) vehicle->setBrake(brakeForce[i] * step, i);
    vehicle->updateVehicle(step);
  }
  void debugDraw(btIDebugDraw*) override {}
};

RaycastChassis::RaycastChassis(btDiscreteDynamicsWorld& world, const RigidBody& body,
                               const VehicleSettings& s, const Vec3& centerOfMass,
                               std::function<void()> afterMove)
    : impl_(std::make_unique<Impl>(world, body, std::move(afterMove))) {
  Impl& m = *impl_;
  m.centerOfMass = centerOfMass;
  m.tuning.m_suspensionStiffness = s.suspensionStiffness;
  m.tuning.m_suspensionCompression = s.dampingCompression;
  m.tuning.m_suspensionDamping = s.dampingRelaxation;
  m.tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
  m.tuning.m_frictionSlip = s.frictionSlip;
  m.tuning.m_maxSuspensionForce = s.maxSuspensionForce;
  m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, m.chassis, &m.raycaster);
  m.vehicle->setCoordinateSystem(0, 1, 2);
  const btVector3 down(0, -1, 0);
  const btVector3 axle(-1, 0, 0);
  const float zs[] = {s.frontAxleZ, s.frontAxleZ, s.rearAxleZ, s.rearAxleZ};
  const float xs[] = {-s.halfTrack, s.halfTrack, -s.halfTrack, s.halfTrack};
  for (int i = 0; i < kWheelCount; ++i) {
    // Mount points are relative to the centre of mass, where Bullet keeps the body's frame.
    btVector3 mount(xs[i] - centerOfMass.x, s.mountHeight - centerOfMass.y, zs[i] - centerOfMass.z);
    btWheelInfo& w =
        m.vehicle->addWheel(mount, down, axle, s.suspensionRestLength, s.wheelRadius, m.tuning, i < 2);
    w.m_rollInfluence = s.rollInfluence;
    w.m_wheelsDampingCompression = s.dampingCompression;
    w.m_wheelsDampingRelaxation = s.dampingRelaxation;
  }
  m.vehicle->resetSuspension();
  world.addAction(&m);
}

RaycastChassis::~RaycastChassis() {
  impl_->world.removeAction(impl_.get());
}

btRigidBody* RaycastChassis::Chassis() const {
  return impl_->chassis;
}

bool RaycastChassis::Valid() const {
  return impl_->body.Native() == impl_->chassis;
}

void RaycastChassis::Command(int wheel, const WheelCommand& c) {
  if (wheel < 0 || wheel >= kWheelCount) return;
  btRaycastVehicle& v = *impl_->vehicle;
  v.setSteeringValue(c.steerDegrees * kDegToRad, wheel);
  v.applyEngineForce(c.driveForce, wheel);
  // Bullet lets a driven wheel roll free; brakes act only on wheels without drive.
  impl_->brakeForce[wheel] = c.driveForce == 0.0f ? c.brakeForce : 0.0f;
}

void RaycastChassis::SetFrictionSlip(float slip) {
  for (int i = 0; i < kWheelCount; ++i) impl_->vehicle->getWheelInfo(i).m_frictionSlip = slip;
}

RaycastChassis::WheelPose RaycastChassis::Pose(int wheel) const {
  if (wheel < 0 || wheel >= kWheelCount) return {};
  btRaycastVehicle& v = *impl_->vehicle;
  // Bullet's update clears the wheel's contact, which only the next step's ray sets again.
  const bool inContact = v.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
  v.updateWheelTransform(wheel, false);
  v.getWheelInfo(wheel).m_raycastInfo.m_isInContact = inContact;
  const btTransform& t = v.getWheelInfo(wheel).m_worldTransform;
  btQuaternion q = t.getRotation();
  WheelPose pose;
  pose.position = {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
  pose.rotation = Quat{q.w(), q.x(), q.y(), q.z()}.Normalized();
  pose.onGround = v.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
  return pose;
}

RaycastChassis::WheelPose RaycastChassis::LocalPose(int wheel) const {
  if (wheel < 0 || wheel >= kWheelCount) return {};
  const btWheelInfo& w = impl_->vehicle->getWheelInfo(wheel);
  // What btRaycastVehicle::updateWheelTransform does in world space, in the body's frame: the
  // wheels are mounted hanging straight down with the axle along -x (see the constructor), so the
  // wheel's rest basis is the body's and only steering (about up) and spin (about the axle) remain.
  const btVector3 at =
      w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength;
  const btQuaternion q =
      btQuaternion(-w.m_wheelDirectionCS, w.m_steering) * btQuaternion(w.m_wheelAxleCS, -w.m_rotation);
  WheelPose pose;
  pose.position = impl_->centerOfMass + Vec3{at.x(), at.y(), at.z()};
  pose.rotation = Quat{q.w(), q.x(), q.y(), q.z()}.Normalized();
  pose.onGround = w.m_raycastInfo.m_isInContact;
  return pose;
}

int RaycastChassis::WheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < kWheelCount; ++i)
    n += impl_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return n;
}

}  // namespace engine
