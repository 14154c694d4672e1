#pragma once

#include <cstdint>
#include <vector>

namespace app {

/// The smaller levels of a mipmapped texture, made on the CPU. glGenerateMipmap would do the same
/// on the GPU, but on a software renderer its first call compiles a blit shader (about 100 ms at
/// launch, and again for a texture whose sides are not powers of two); a box filter over a few small
/// textures costs well under a millisecond.
class MipChain {
 public:
  /// The next level of an RGBA image (row 0 at the top, width * height * 4 bytes): each side halved,
  /// rounded down, at least 1 (the sizes GL expects); each texel the plain mean of the source texels
  /// it covers, alpha included (the scene textures' alpha is a tint mask, not coverage). Sets
  /// nextWidth and nextHeight. An empty image, or one whose size does not match, gives an empty one.
  static std::vector<std::uint8_t> Halve(int width, int height, const std::vector<std::uint8_t>& rgba,
                                         int& nextWidth, int& nextHeight);
};

}  // namespace app
