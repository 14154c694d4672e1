#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// Lays out one drivable bus, as every scene with a bus has it: a 12 t rigid body with the vehicle
/// controller and its engine sound, tagged "Player" and inactive as laid out (the scene's
/// BusSelector shows the chosen one).
///
/// Children, in order: "Player Sensor" (trigger, the first child), "Body" (the solid hull),
/// "CrashSensor" (trigger), "Ray" (parking-ray marker 0.3 m behind the rear bumper), the four drawn
/// wheels, and the two wheels of the extra rear axle (spun by ExtraRearWheelsRotator).
class BusBuilder {
 public:
  struct Look {
    std::string name = "Bus";
    engine::Color paint = engine::Color::Rgb(230, 170, 30);
    /// Hull length, metres (default 12); the axles stay where the vehicle settings put them.
    float length = 12.0f;
  };

  static engine::SceneObject& Build(engine::Scene& scene, const Look& look);
};
