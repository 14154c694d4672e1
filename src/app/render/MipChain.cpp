/*
 * Shrinks an RGBA image by one mipmap level with a box filter. Each destination texel takes a
 * block of source texels, sums the four channels separately and stores their rounded mean. A 1 by
 * 1 image yields 1 by 1 again, so a caller looping over levels must stop there itself.
 */
#include "app/render/MipChain.h"

#include <algorithm>

namespace app {

std::vector<std::uint8_t> MipChain::Halve(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          int& nextWidth, int& nextHeight) {
  nextWidth = std::max(1, width / 2);
  nextHeight = std::max(1, height / 2);
  // Both sides were just raised to at least 1, so a refused image has to reset them to 0 to agree
  // with the empty result.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    nextWidth = nextHeight = 0;
    return {};
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nextWidth) * static_cast<std::size_t>(nextHeight) *
                                4);
  // The source span of destination texel i: [i * size / next, (i + 1) * size / next), rounded
  // outwards, so an odd side spreads its extra column over its neighbours' boxes.
  const auto span = [](int i, int size, int next, int& lo, int& hi) {
    // A side of 5 halved to 2 gives columns 0..2 and 2..4, so the middle column counts in both
    // boxes.
    lo = i * size / next;
    hi = std::max(lo + 1, ((i + 1) * size + next - 1) / next);
  };
  for (int y = 0; y < nextHeight; ++y) {
    int y0 = 0, y1 = 0;
    span(y, height, nextHeight, y0, y1);
    for (int x = 0; x < nextWidth; ++x) {
      int x0 = 0, x1 = 0;
      span(x, width, nextWidth, x0, x1);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::size_t i = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(sx)) *
                                4;
          for (int c = 0; c < 4; ++c) sum[c] += rgba[i + static_cast<std::size_t>(c)];
        }
      }
      const auto count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      const std::size_t o =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(nextWidth) + static_cast<std::size_t>(x)) *
          4;
      // Adding half the count rounds to nearest: four texels summing to 6 give (6 + 2) / 4 = 2,
      // not 1.
      for (int c = 0; c < 4; ++c)
        out[o + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace app
