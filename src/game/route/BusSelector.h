#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// Shows the bus the player chose in the garage. Its object must come before the level objects and
/// the buses in the scene, so that it runs before the spawn points look for the bus tagged "Player"
/// and before the bus's own controllers are created (they are created as the bus is shown).
class BusSelector : public engine::Component {
 public:
  /// The scene's buses in garage catalogue order; all inactive as laid out.
  std::vector<engine::SceneObject*> buses;

 protected:
  /// Activates buses[StoreManager::selectedBus]. An index outside buses (or an empty entry) writes
  /// a debug log line and shows nothing.
  void OnCreate() override;
};
