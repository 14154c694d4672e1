#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class StoreManager;

/// Names what the garage shows: the bus on show (StoreManager::currentBusNum) and, while the colour
/// bar is open, the paint last previewed. Updated every frame; a bus or colour without a name shows
/// an empty line.
class BusNameplate : public engine::Component {
 public:
  /// The garage's controller.
  StoreManager* store = nullptr;
  /// Bus names by index, and per bus the paint names by colour number − 1.
  std::vector<std::string> busNames;
  std::vector<std::vector<std::string>> colourNames;
  engine::Text* busLabel = nullptr;
  /// Shown while the store's TextureSelectionBar is active.
  engine::Text* colourLabel = nullptr;

 protected:
  void OnFrame() override;
};
