#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// Reads back what has been drawn to the default framebuffer and saves it as PNG.
class Screenshot {
 public:
  /// Reads width x height RGBA pixels of the back buffer; rows come out top first.
  static std::vector<std::uint8_t> ReadBack(int width, int height);
  /// Writes rows (top first, 4 bytes a pixel) to path. Returns false (and logs the path) on failure.
  static bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace app
