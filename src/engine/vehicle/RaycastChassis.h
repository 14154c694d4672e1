#pragma once

#include <functional>
#include <memory>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/vehicle/VehicleSettings.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class RigidBody;

/// The wheels of a vehicle on Bullet's raycast vehicle, added to the world as an action on the
/// body of a RigidBody. Four wheels: 0 front left, 1 front right, 2 rear left, 3 rear right.
///
/// The action only runs while the RigidBody's Bullet body is still the one it was built on, so a
/// body that left the world (its object deactivated) is never touched; the owner notices the change
/// and builds a new chassis (VehicleController does this each physics step). Wheel rays ignore the
/// vehicle's own body and every trigger volume.
class RaycastChassis {
 public:
  static constexpr int kWheelCount = 4;

  /// What one wheel is told for the next step.
  struct WheelCommand {
    float steerDegrees = 0.0f;  ///< positive turns right
    float driveForce = 0.0f;    ///< newtons along the wheel's forward axis
    float brakeForce = 0.0f;    ///< newtons of braking (used when driveForce is 0)
  };

  /// Where a wheel is, for drawing it.
  struct WheelPose {
    Vec3 position{};
    Quat rotation{};
    bool onGround = false;
  };

  /// Builds the wheels on body's Bullet body (which must be in world) and adds the action.
  /// centerOfMass is the body's centre of mass in its object's space. afterMove runs inside each
  /// simulation step once the body has moved, before the wheels push on it for the next step (the
  /// body's velocity then is the one it moved with; afterwards it also holds the wheels' support).
  RaycastChassis(btDiscreteDynamicsWorld& world, const RigidBody& body, const VehicleSettings& settings,
                 const Vec3& centerOfMass, std::function<void()> afterMove);
  /// Takes the action out of the world.
  ~RaycastChassis();
  RaycastChassis(const RaycastChassis&) = delete;
  RaycastChassis& operator=(const RaycastChassis&) = delete;

  /// The Bullet body it was built on.
  btRigidBody* Chassis() const;
  /// The body it was built on is still the RigidBody's body in the world.
  bool Valid() const;

  void Command(int wheel, const WheelCommand& command);
  void SetFrictionSlip(float slip);
  /// A wheel's pose in the world, as Bullet works it out from the body's Bullet pose.
  WheelPose Pose(int wheel) const;
  /// The same pose in the space of the body's object (unscaled): mount point, suspension, steering
  /// and spin only, so it costs no world transform and follows the object wherever it is drawn.
  WheelPose LocalPose(int wheel) const;
  int WheelsOnGround() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
