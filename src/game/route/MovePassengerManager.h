#pragma once

#include "engine/core/Component.h"
#include "game/route/WalkSurface.h"

namespace engine {
class SceneObject;
}

/// A passenger who has left the bus by the front door, walking to the stop's target point. Within
/// kArriveDistance of the point it stands still.
class MovePassengerManager : public engine::Component {
 public:
  /// Where to walk; set when the passenger is created.
  engine::SceneObject* targetPoint = nullptr;
  /// Walking speed, metres per second; set when the passenger is created.
  float speed = 1.0f;
  /// The ground it walks on (default: no rule, a straight line to the target). With a rule the
  /// distance to the target is counted across the ground.
  WalkSurface ground;

  /// Distance to the target at which the passenger stops, metres.
  static constexpr float kArriveDistance = 1.0f;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
