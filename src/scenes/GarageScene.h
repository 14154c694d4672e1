#pragma once

#include "engine/core/SceneCatalogue.h"

namespace engine {
class Scene;
}

/// The garage "Garage_F": a showroom where the three buses of the catalogue stand, one at a time,
/// on a turntable under an orbiting showcase camera, and the garage's interface over it.
///
/// Layout: "Garage" (the StoreManager, the click and music sources), "Showroom" (the
/// StoreManager's Prefapgarge: floor, walls, turntable, the spinning wheel signs and the three show
/// buses "CityBus", "CoachBus", "DoubleDecker", the first shown), "ShowPoint" (what the camera
/// orbits), "MainCamera" with its child "Sun" (the hall's key light, which circles with the camera),
/// and "GarageUI" (GarageInterface).
class GarageScene {
 public:
  static void Build(engine::Scene& scene);
  /// Adds "Garage_F" to the catalogue; returns its build index.
  static int AddTo(engine::SceneCatalogue& catalogue);
};
