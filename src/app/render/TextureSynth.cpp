/*
 * Computes small textures texel by texel from formulas, with no image files. Each function takes a
 * blank image, turns the row into a height where the pattern needs one, picks a colour and stores
 * it with Put. The functions share no state, so they can be called in any order.
 */
#include "app/render/TextureSynth.h"

namespace app {

using pixels::Blank;
using pixels::Noise;
using pixels::Put;

TexturePixels TextureSynth::BusPaint(const ColorRgba& body) {
  TexturePixels t = Blank(256, 128);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const float v = static_cast<float>(y) / static_cast<float>(t.height);  // 0 at the top
      float r = body.r, g = body.g, b = body.b;
      // Of the 128 rows, 16 to 57 fall in the window band and 67 to 74 in the white stripe below.
      const bool windowBand = v > 0.12f && v < 0.45f;
      // Pillars are 4 texels wide and start every 40, leaving 36 of glass between them; the last
      // pane, from x = 244, is cut to 12.
      const bool pillar = (x % 40) < 4;
      if (windowBand && !pillar) {
        r = 0.12f, g = 0.16f, b = 0.22f;
      } else if (v > 0.52f && v < 0.58f) {
        r = g = b = 0.95f;
      }
      Put(t, x, y, r, g, b);
    }
  }
  return t;
}

TexturePixels TextureSynth::BusLivery(const ColorRgba& body, const ColorRgba& accent) {
  TexturePixels t = Blank(128, 128);
  for (int y = 0; y < t.height; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(t.height - 1);  // 0 at the top
    // Rows 89 to 127 are the band and 79 to 83 the pinstripe, so five rows of body colour separate
    // them.
    const bool band = v >= 0.7f;
    const bool pinstripe = v >= 0.62f && v < 0.655f;
    const ColorRgba& c = band || pinstripe ? accent : body;
    // Light from above: panels brighten a little towards their top edge.
    const float shade = band || pinstripe ? 1.0f : 1.06f - 0.1f * v;
    for (int x = 0; x < t.width; ++x) {
      const float grain = 0.01f * (Noise(x, y) - 0.5f);
      Put(t, x, y, c.r * shade + grain, c.g * shade + grain, c.b * shade + grain);
    }
  }
  return t;
}

TexturePixels TextureSynth::ShowroomGlass() {
  TexturePixels t = Blank(8, 64);
  for (int y = 0; y < t.height; ++y) {
    // 0 at the top of a face: a box's faces show row 0 at their foot.
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height);
    // The lamps' band fades out by a fifth of the way down; below it the hall's walls and floor.
    const float lamp = std::clamp((0.2f - v) / 0.1f, 0.0f, 1.0f);
    // Deepening starts at v = 0.15, before the lamps' band has gone at 0.2, so the two gradients
    // overlap without a visible step. The lamp colour is then blended over the glass colour by its
    // weight.
    const float deep = std::clamp((v - 0.15f) / 0.85f, 0.0f, 1.0f);
    const float r = 0.52f - 0.26f * deep, g = 0.65f - 0.3f * deep, b = 0.76f - 0.31f * deep;
    for (int x = 0; x < t.width; ++x)
      Put(t, x, y, r + (0.84f - r) * lamp, g + (0.9f - g) * lamp, b + (0.95f - b) * lamp, 0.0f);
  }
  return t;
}

TexturePixels TextureSynth::Road() {
  TexturePixels t = Blank(64, 256);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const float n = 0.2f + 0.05f * Noise(x, y);
      // The line covers x = 31 to 33. Dashes fill rows 0 to 63 and 128 to 191, and as 256 is a
      // multiple of the 128-row period, the pattern continues unbroken where the texture repeats.
      const bool line = std::abs(x - 32) < 2 && (y % 128) < 64;
      const bool edge = x < 2 || x >= 62;
      if (line || edge) {
        Put(t, x, y, 0.9f, 0.9f, 0.85f);
      } else {
        Put(t, x, y, n, n, n * 1.05f);
      }
    }
  }
  return t;
}

TexturePixels TextureSynth::Grass() {
  TexturePixels t = Blank(128, 128);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      // One sample drives all three channels, so they brighten and darken together.
      const float n = Noise(x, y);
      Put(t, x, y, 0.22f + 0.08f * n, 0.45f + 0.12f * n, 0.18f + 0.05f * n);
    }
  }
  return t;
}

}  // namespace app
