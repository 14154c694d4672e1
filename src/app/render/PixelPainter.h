#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app {

/// RGBA pixels (row 0 at the top) for a texture made in code.
struct TexturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Small helpers for the textures made in code.
namespace pixels {

inline std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline TexturePixels Blank(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
}

/// Writes one pixel; a of the scene textures says how much a shape's tint colours it (1 all, 0 none).
inline void Put(TexturePixels& t, int x, int y, float r, float g, float b, float a = 1.0f) {
  const auto i = static_cast<std::size_t>((y * t.width + x) * 4);
  t.rgba[i] = Byte(r);
  t.rgba[i + 1] = Byte(g);
  t.rgba[i + 2] = Byte(b);
  t.rgba[i + 3] = Byte(a);
}

/// Cheap repeatable hash noise 0..1 for a pixel.
inline float Noise(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace pixels

}  // namespace app
