#pragma once

#include <map>
#include <string>

namespace app {

class GlRenderer;

/// Makes every texture the scenes and the interface ask for by name (bus paint, ground, streets,
/// facades, signs, HUD pictures) and returns the renderer's id for each name.
class SceneTextures {
 public:
  static std::map<std::string, int> Create(GlRenderer& renderer);
};

}  // namespace app
