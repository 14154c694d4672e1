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
  /// Bus livery for the painted body panels (windows are their own shapes): the body colour, a
  /// little lighter towards the top, over a band of the accent colour along the bottom 30 % with a
  /// pinstripe above it, 128x128. Each panel shows the whole picture, so the band runs along the
  /// foot of every panel: the skirt, the belt line and the roof edge.
  static TexturePixels BusLivery(const ColorRgba& body, const ColorRgba& accent);
  /// Glass under the garage's lamps, keeping its own colours (alpha 0): a bright band where the
  /// lamps are reflected along the top, then a blue-grey that deepens towards the bottom, 8x64.
  /// Each face of a box shows the whole picture, its last row along the face's top edge.
  static TexturePixels ShowroomGlass();
  /// Road: dark asphalt with a dashed centre line along V, 64x256, repeats along the road.
  static TexturePixels Road();
  /// Ground: grass noise, 128x128, repeats.
  static TexturePixels Grass();
};

}  // namespace app
