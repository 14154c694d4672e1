#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class PhysicsWorld;
class SceneObject;

/// The chase camera that comes with a vehicle: after every frame it moves its object to `distance`
/// behind and `height` above the target, easing towards that place, and looks at the target. When
/// something that blocks views (Collider::BlocksViews: a building) stands between the target and
/// that place, the camera comes in along the line to the target to stay in front of it, and eases
/// back out once the view is clear.
class FollowCamera : public Component {
 public:
  /// The vehicle followed; when null, the object tagged "Player" is looked up at the first frame.
  SceneObject* target = nullptr;
  /// Height above the target, world units (default 5).
  float height = 5.0f;
  /// Distance behind the target, world units (default 15).
  float distance = 15.0f;
  /// How quickly the camera catches up, per second (default 4; 0 snaps every frame).
  float damping = 4.0f;
  /// Keep the view of the target clear of view blockers (default true).
  bool keepViewClear = true;
  /// The view is checked from this far above the target's origin, world units (default 2.5: the
  /// middle of a bus's height, so the cast starts inside the vehicle, which never blocks it).
  float pivotHeight = 2.5f;
  /// How far in front of a blocker the camera stays, and how close to the pivot it may come,
  /// world units (defaults 0.5 and 3).
  float clearance = 0.5f;
  float closest = 3.0f;
  /// The view is known clear while its line stays within a box this far around the line of the
  /// last look at the view blockers near it, world units (see KnownClear).
  static constexpr float kLookAround = 3.0f;

  /// Puts the camera at its place behind the target at once.
  void Snap();

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  Vec3 Desired() const;
  /// place, moved in along the line from the pivot as far as a view blocker asks.
  Vec3 Clear(const Vec3& place);
  /// True when no view blocker can stand on the line from..to: no ray needs casting.
  bool KnownClear(PhysicsWorld& physics, const Vec3& from, const Vec3& to);

  // The box last looked at for view blockers, whether one may stand in it, and the world's
  // FixedVersion then (0: none looked at).
  Vec3 lookedLo_{}, lookedHi_{};
  bool lookedClear_ = false;
  std::uint64_t lookedAt_ = 0;
};

}  // namespace engine
