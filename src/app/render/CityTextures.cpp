/*
 * Paints the city's textures in code, pixel by pixel, with no image files. Each public painter
 * starts from a blank picture, works out a colour for every pixel from its position and some
 * noise, and returns the result; Facade then draws its windows over the finished wall. The last
 * value given to Put is 0 where a pixel keeps its own colour and 1 on the sign board, which takes
 * the shop's colour. Rows count downwards from the top.
 */
#include "app/render/CityTextures.h"

#include <algorithm>
#include <cmath>

namespace app {

using pixels::Blank;
using pixels::Noise;
using pixels::Put;

namespace {

// The upper bound is left out, so ranges that share a bound, such as 88 to 92 and 92 to 116, meet
// without overlapping.
bool In(int v, int lo, int hi) {
  return v >= lo && v < hi;
}

// Noise over a coarser grid, smoothed: blotches several pixels wide that wrap every period.
float Blotch(int x, int y, int cell, int period) {
  const float fx = static_cast<float>(x) / static_cast<float>(cell);
  const float fy = static_cast<float>(y) / static_cast<float>(cell);
  // Rounding down, not towards zero, keeps the fractions below within 0 to 1 for negative
  // coordinates too.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  // The period should be a multiple of the cell, or the last blotch would not meet the first. With
  // 128 and 16 there are 8 grid points each way.
  const int n = period / cell;
  // The double remainder also brings negative indices into 0 to n - 1. At x = 120 the right-hand
  // neighbour is point 8, which wraps to 0, so the picture's right edge blends into its left.
  auto at = [&](int i, int j) { return Noise(((i % n) + n) % n + 101, ((j % n) + n) % n + 77); };
  // This curve is flat at both ends, which hides the grid lines that plain linear blending would
  // show. A fraction of 0.25 becomes about 0.16.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// One window of the flats: frame, glass with a sky reflection, a sill; curtains on some.
void Window(TexturePixels& t, int x0, int y0, int w, int h, bool curtains) {
  // The loop covers more than the glass: a frame two pixels wide above and at the sides, then one
  // frame row and three sill rows below. For y0 = 12 and h = 36 the glass is rows 12 to 47, the
  // frame row 48 and the sill 49 to 51.
  for (int y = y0 - 2; y < y0 + h + 4; ++y) {
    for (int x = x0 - 2; x < x0 + w + 2; ++x) {
      const bool sill = y >= y0 + h + 1;
      if (sill && (x < x0 - 2 || x >= x0 + w + 2)) continue;
      if (sill) {
        Put(t, x, y, 0.82f, 0.80f, 0.76f, 0.0f);
      } else if (!In(x, x0, x0 + w) || !In(y, y0, y0 + h) || x == x0 + w / 2) {
        Put(t, x, y, 0.95f, 0.95f, 0.93f, 0.0f);  // frame and the middle bar
      } else {
        const float v = static_cast<float>(y - y0) / static_cast<float>(h);
        // The sum of x and y is constant along a diagonal, so this gives slanted bright stripes, 5
        // pixels out of every 23.
        const float sheen = ((x - x0) + (y - y0)) % 23 < 5 ? 0.08f : 0.0f;
        float r = 0.30f + 0.25f * v + sheen, g = 0.42f + 0.2f * v + sheen, b = 0.55f + 0.12f * v + sheen;
        // The two comparisons differ so that both curtains are equally wide: with w = 32 each
        // covers 6 columns, 0 to 5 and 26 to 31.
        if (curtains && (x - x0 < w / 5 || x0 + w - x <= w / 5)) r = 0.85f, g = 0.78f, b = 0.62f;
        Put(t, x, y, r, g, b, 0.0f);
      }
    }
  }
}

}  // namespace

TexturePixels CityTextures::Asphalt() {
  TexturePixels t = Blank(128, 128);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const float grain = Noise(x, y);
      // The period equals the picture's width, so the patches continue across the seam when the
      // road repeats it.
      const float patch = Blotch(x, y, 16, 128);
      float v = 0.30f + 0.06f * grain - 0.05f * patch;
      if (grain > 0.97f) v += 0.12f;  // light stones in the mix
      Put(t, x, y, v, v, v * 1.04f);
    }
  }
  return t;
}

TexturePixels CityTextures::Paving() {
  TexturePixels t = Blank(64, 64);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const bool joint = x % 32 < 1 || y % 32 < 1;
      // Whole-number division gives all pixels of one slab the same noise value, so each of the
      // four slabs has its own shade: x = 40, y = 10 reads Noise(4, 9).
      const float slab = Noise(x / 32 + 3, y / 32 + 9);
      const float v = joint ? 0.55f : 0.74f + 0.05f * slab + 0.04f * Noise(x, y);
      Put(t, x, y, v, v * 0.98f, v * 0.95f);
    }
  }
  return t;
}

TexturePixels CityTextures::Facade() {
  TexturePixels t = Blank(128, 128);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const float v = 0.90f + 0.06f * Noise(x, y) - (y % 64 >= 60 ? 0.08f : 0.0f);  // a string course
      Put(t, x, y, v, v, v);
    }
  }
  // The windows sit 64 pixels apart both ways, one to each quarter, and have to come after the
  // wall, which would paint over them. The upper sills end at row 51, clear of the dark course at
  // row 60.
  Window(t, 16, 12, 32, 36, false);
  Window(t, 80, 12, 32, 36, true);
  Window(t, 16, 76, 32, 36, true);
  Window(t, 80, 76, 32, 36, false);
  return t;
}

TexturePixels CityTextures::OfficeFacade() {
  TexturePixels t = Blank(128, 128);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const bool band = y % 64 >= 44;  // the floor's spandrel, in the building's colour
      const bool mullion = x % 32 < 3;
      // The band is tested before the mullion, so the uprights stop at each floor. A floor is 44
      // rows of glass and 20 of band.
      if (band) {
        const float v = 0.85f + 0.05f * Noise(x, y);
        Put(t, x, y, v, v, v);
      } else if (mullion) {
        Put(t, x, y, 0.55f, 0.58f, 0.62f, 0.0f);
      } else {
        const float v = static_cast<float>(y % 64) / 44.0f;
        const float sheen = (x + y) % 41 < 9 ? 0.10f : 0.0f;
        Put(t, x, y, 0.25f + 0.2f * v + sheen, 0.38f + 0.2f * v + sheen, 0.50f + 0.15f * v + sheen, 0.0f);
      }
    }
  }
  return t;
}

TexturePixels CityTextures::Shopfront() {
  TexturePixels t = Blank(128, 64);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const bool door = In(x, 92, 116) && y >= 18;
      // The order of these tests sets what lies on top: sign, then frame and base, then door, then
      // posts, and the display window gets what is left.
      if (y < 14) {
        // Sign board in the shop's colour, with a light lettering band.
        const bool letters = In(y, 5, 9) && In(x, 20, 100) && (x / 4) % 3 != 0;
        // Blocks of four pixels, two light and one dark in turn, suggest lettering without
        // spelling anything: x 20 to 23 is light, 24 to 27 a gap, 28 to 35 light.
        const float v = letters ? 1.0f : 0.8f;
        Put(t, x, y, v, v, v, letters ? 0.0f : 1.0f);
      } else if (y < 18 || y >= 58) {
        Put(t, x, y, 0.32f, 0.32f, 0.34f, 0.0f);  // frame and base
      } else if (door) {
        const bool glass = In(x, 96, 112) && In(y, 22, 50);
        Put(t, x, y, glass ? 0.35f : 0.40f, glass ? 0.45f : 0.26f, glass ? 0.52f : 0.16f, 0.0f);
      } else if (x % 44 < 3 || In(x, 88, 92) || In(x, 116, 128)) {
        Put(t, x, y, 0.32f, 0.32f, 0.34f, 0.0f);
      } else {
        const float v = static_cast<float>(y - 18) / 40.0f;
        // Goods on shelves behind the glass.
        const bool goods = (y - 18) % 13 > 8 && Noise(x / 5, y / 13) > 0.4f;
        // Each shelf is the last 4 rows of 13, the first being rows 27 to 30. Dividing y by 13
        // gives one value throughout a shelf, so an item 5 pixels wide keeps its colour over its
        // full height.
        if (goods) {
          const float n = Noise(x / 5 + 7, y / 13);
          Put(t, x, y, 0.6f + 0.4f * n, 0.35f + 0.3f * (1 - n), 0.3f, 0.0f);
        } else {
          Put(t, x, y, 0.55f - 0.2f * v, 0.62f - 0.2f * v, 0.66f - 0.15f * v, 0.0f);
        }
      }
    }
  }
  return t;
}

TexturePixels CityTextures::StopSign() {
  TexturePixels t = Blank(64, 64);
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      // The half pixel measures from pixel centres, so the sign is symmetrical: columns 0 and 63
      // give -0.984 and 0.984.
      const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f;
      const float dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      float cr = 0.10f, cg = 0.35f, cb = 0.75f;
      if (r > 0.82f) cr = cg = cb = 0.97f;  // ring
      // The bus: a body with windows and two wheels.
      const bool body = In(x, 16, 48) && In(y, 20, 40);
      const bool window = In(y, 23, 30) && In(x, 19, 45) && (x - 19) % 7 < 5;
      const bool wheel = (std::hypot(x - 23.0f, y - 41.0f) < 4.0f) || (std::hypot(x - 41.0f, y - 41.0f) < 4.0f);
      // Window pixels are skipped and keep the blue behind them. The wheels come last because they
      // overlap the lower edge of the body.
      if (body && !window) cr = cg = cb = 0.97f;
      if (wheel) cr = cg = cb = 0.15f;
      Put(t, x, y, cr, cg, cb, 0.0f);
    }
  }
  return t;
}

// Pairs each name with its painter's address; nothing is painted until a caller runs one.
std::vector<std::pair<std::string, TexturePixels (*)()>> CityTextures::Recipes() {
  return {{"Asphalt", &Asphalt},           {"Paving", &Paving},       {"Facade", &Facade},
          {"OfficeFacade", &OfficeFacade}, {"Shopfront", &Shopfront}, {"StopSign", &StopSign}};
}

}  // namespace app
