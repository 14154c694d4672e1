#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class VehicleController;
}  // namespace engine

/// Spins the wheels of a bus's extra rear axle, which the vehicle controller does not draw: every
/// frame each wheel turns about its own x axis by the current speed read as degrees (30 km/h turns
/// it 30° per frame). Speed is never negative, so in reverse they turn the same way.
class ExtraRearWheelsRotator : public engine::Component {
 public:
  /// The scene's vehicle controller, looked up at creation.
  engine::VehicleController* car = nullptr;
  /// The wheels to spin; empty entries are skipped.
  std::vector<engine::SceneObject*> extraWheels;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
