#pragma once

#include "engine/core/Component.h"

namespace engine {
class PathFindingWalker;
class SceneObject;
}  // namespace engine

/// A boarding figure of a city-to-city level that finds its own way to a point (the bus's door)
/// over the stop's walkable ground once the bus has halted at the stop (GameController::isParked).
/// The walker keeps its destination, and so walks on, when the flag falls again.
class NavmeshAgentScript : public engine::Component {
 public:
  /// The figure's path-finding walker.
  engine::PathFindingWalker* agent = nullptr;
  /// Where to walk.
  engine::SceneObject* target = nullptr;

  /// While the bus is parked: the walker's destination = target's position.
  void NavMeshMove();

 protected:
  void OnFrame() override;
};
