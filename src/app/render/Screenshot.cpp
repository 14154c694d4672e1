/*
 * Copies the window's back buffer into memory as RGBA rows and writes such rows to a PNG through
 * stb_image_write. ReadBack's result already has the row order and tight packing that SavePng
 * needs, so it can be passed on with the same positive width and height. ReadBack needs the GL
 * context current and must run before the buffers are swapped, since a swap leaves the back buffer
 * undefined.
 */
#include "app/render/Screenshot.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/render/GlHeaders.h"
#include "engine/core/DebugLog.h"

namespace app {

std::vector<std::uint8_t> Screenshot::ReadBack(int width, int height) {
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  const auto h = static_cast<std::size_t>(std::max(height, 1));
  std::vector<std::uint8_t> bottomUp(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, which the stride of w * 4 below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
               bottomUp.data());
  // GL rows start at the bottom; image files start at the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  const std::size_t row = w * 4;
  // With h = 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
  for (std::size_t y = 0; y < h; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  // The window has no use for alpha; keep the file opaque.
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

bool Screenshot::SavePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba) {
  // The size is checked first because stb reads width * height * 4 bytes through a bare pointer.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 ||
      stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    engine::DebugLog::Write("Screenshot could not be written to " + path);
    return false;
  }
  return true;
}

}  // namespace app
