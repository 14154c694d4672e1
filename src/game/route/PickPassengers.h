#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/route/WalkSurface.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

/// A figure waiting at a stop who walks to the door of the bus being driven. Disabled until the
/// bus halts at its stop; from the level's first accepted halt on it walks every frame toward
/// target[StoreManager::currentBusNum] until the figure is hidden.
class PickPassengers : public engine::Component {
 public:
  /// The door point of each bus of the garage catalogue, by bus index.
  std::vector<engine::SceneObject*> target;
  /// The figure's own animator; "BusArrived" is set while it walks. Looked up at creation.
  engine::Animator* anim = nullptr;
  /// Walking speed, metres per second.
  float speed = 1.0f;
  /// The ground it walks on (default: no rule, a straight line to the door point).
  WalkSurface ground;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool reportedMissingTarget_ = false;
};
