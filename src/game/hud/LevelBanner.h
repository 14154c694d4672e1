#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

/// Writes a level's title, and under it what the level asks of the driver, into the HUD's title
/// texts each time its object (the level's group) is shown, so the HUD names the level being played.
class LevelBanner : public engine::Component {
 public:
  /// The HUD texts written: the title and the line under it; a null one is left alone.
  engine::Text* target = nullptr;
  engine::Text* hintTarget = nullptr;
  /// The title, e.g. "Level 3: A tighter gap", and the line under it, e.g. "Back into the bay".
  std::string text;
  std::string hint;

 protected:
  void OnActivate() override;
};
