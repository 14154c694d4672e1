#pragma once

#include "engine/core/Component.h"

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

  /// Distance to the target at which the passenger stops, metres.
  static constexpr float kArriveDistance = 1.0f;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
