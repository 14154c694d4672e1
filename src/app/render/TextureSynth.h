#pragma once

#include <cstdint>
#include <vector>

#include "app/render/PixelPainter.h"
#include "app/render/RenderFrame.h"

namespace app {


/// Generates the textures the desktop build draws without image files.
class TextureSynth {
 public:
  /// Bus body paint: the body colour with a window band above a white waist stripe, 256x128.
  /// Meant for the sides of a box; the paint shop recolours by passing another body colour.
  static TexturePixels BusPaint(const ColorRgba& body);
  /// Road: dark asphalt with a dashed centre line along V, 64x256, repeats along the road.
  static TexturePixels Road();
  /// Ground: grass noise, 128x128, repeats.
  static TexturePixels Grass();
};

}  // namespace app
