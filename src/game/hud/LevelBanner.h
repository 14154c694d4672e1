#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

/// Writes a level's title into the HUD's title text each time its object (the level's group) is
/// shown, so the HUD names the level being played.
class LevelBanner : public engine::Component {
 public:
  /// The HUD text written; null writes nothing.
  engine::Text* target = nullptr;
  /// The title, e.g. "Level 3: A tighter gap".
  std::string text;

 protected:
  void OnActivate() override;
};
