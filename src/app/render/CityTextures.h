#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/render/PixelPainter.h"

namespace app {

/// The textures of the streets, made in code. Their alpha is a tint mask: where it is 1 the
/// shape's colour tints the texel (a wall takes its building's paint), where it is 0 the texel
/// keeps its own colour (glass, frames, signs). Each repeats seamlessly.
class CityTextures {
 public:
  /// Asphalt with fine grain and worn patches, 128x128, one tile per 6 m.
  static TexturePixels Asphalt();
  /// Paving slabs, 64x64, one tile per 2 m (four slabs).
  static TexturePixels Paving();
  /// Flats: rendered wall with two by two windows (frames, sills, curtains), 128x128 per 6 m.
  static TexturePixels Facade();
  /// Offices: glass bands with mullions between tinted floor bands, 128x128 per 6 m.
  static TexturePixels OfficeFacade();
  /// Shops at street level: a sign board (tinted), display windows and a door, 128x64 per 8 x 4 m.
  static TexturePixels Shopfront();
  /// The round bus-stop sign: a white bus on blue in a white ring, 64x64 (the disc's cap).
  static TexturePixels StopSign();

  /// Every texture above, as the function that makes it, with the name the scenes' materials ask for.
  static std::vector<std::pair<std::string, TexturePixels (*)()>> Recipes();
};

}  // namespace app
