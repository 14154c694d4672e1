#pragma once

#include "engine/core/Component.h"

class GUIManager;

/// Keeps exactly one career level list in view in "LevelSelection". Both lists are laid out active
/// (the return-to-list step of CityLevels looks for a shown list), so this component, created
/// before CityLevels, notes which set a "next" came back from, and before the first frame hides the
/// other list, or both when the modes panel is still in front.
class LevelListLayout : public engine::Component {
 public:
  GUIManager* uiManager = nullptr;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  enum class Front { kNone, kWithinCity, kCityToCity };
  Front due_ = Front::kNone;
};
