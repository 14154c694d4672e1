#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/render/PixelPainter.h"

namespace app {

class GlRenderer;

/// The textures the scenes and the interface ask for by name (bus paints, ground, streets, facades,
/// signs, HUD pictures, the steering wheel's frames), each made the first time it is asked for. A
/// level shows a dozen of the sixty; making all of them before the first frame was about 50 ms of
/// the launch and 6 MB, most of it for the garage's paints, the menus' title art and the wheel's
/// turned frames.
class SceneTextures {
 public:
  /// Hands pixels to the graphics device and returns the texture's id (-1 when it failed).
  using Upload = std::function<int(const TexturePixels&)>;

  explicit SceneTextures(Upload upload);
  /// Uploads through the renderer's CreateTexture.
  explicit SceneTextures(GlRenderer& renderer);

  /// The texture's id, made on the first call for the name; -1 for a name no scene uses (and for
  /// one whose upload failed, which is tried again on the next call).
  int Id(const std::string& name);
  /// Makes every texture not made yet.
  void CreateAll();
  /// Every name that can be asked for, in order.
  std::vector<std::string> Names() const;
  /// How many textures have been made.
  std::size_t MadeCount() const { return made_.size(); }

  /// Every texture made at once, with its id (for a benchmark that must not make one mid-run).
  static std::map<std::string, int> Create(GlRenderer& renderer);

 private:
  Upload upload_;
  std::map<std::string, std::function<TexturePixels()>> recipes_;
  std::map<std::string, int> made_;
};

}  // namespace app
