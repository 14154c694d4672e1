#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// The start of one level's drive. Each time its object becomes active it puts the player's bus
/// (the active object tagged "Player") at its position and rotation.
class BusSpwanPoint : public engine::Component {
 public:
  /// The player's bus, looked up each time the point becomes active.
  engine::SceneObject* playerBus = nullptr;

 protected:
  void OnActivate() override;
};
