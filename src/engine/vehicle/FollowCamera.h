#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;

/// The chase camera that comes with a vehicle: after every frame it moves its object to `distance`
/// behind and `height` above the target, easing towards that place, and looks at the target.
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

  /// Puts the camera at its place behind the target at once.
  void Snap();

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  Vec3 Desired() const;
};

}  // namespace engine
