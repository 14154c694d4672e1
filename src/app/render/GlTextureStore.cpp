/*
 * Uploads RGBA images with their full mip chains and keeps the GL names in a vector whose index is
 * the id given out. Create and Update check the byte count before Upload touches GL; Bind turns an
 * id back into a texture on unit 0. Negative or unknown ids fall back to a white texel, made on
 * first need, so a draw has a complete texture bound either way.
 */
#include "app/render/GlTextureStore.h"

#include <string>

#include "app/render/MipChain.h"
#include "engine/core/DebugLog.h"

namespace app {

namespace {

void Upload(GLuint texture, int width, int height, const std::vector<std::uint8_t>& rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The smaller levels come from the CPU (MipChain says why), down to 1x1 as mipmapping needs.
  std::vector<std::uint8_t> level;
  // Points at the caller's pixels for the first halving and at the previous level afterwards. A
  // 1x1 image skips the loop.
  const std::vector<std::uint8_t>* from = &rgba;
  for (GLint n = 1; width > 1 || height > 1; ++n) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> next = MipChain::Halve(width, height, *from, w, h);
    // Swapped only after Halve has read the previous level, which *from may still refer to.
    level.swap(next);
    from = &level;
    width = w;
    height = h;
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

GlTextureStore::~GlTextureStore() {
  Clear();
}

// The sign tests come first and the product is formed in size_t, so large sizes do not overflow
// int. A 2x2 image needs exactly 16 bytes.
bool GlTextureStore::SizeMatches(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return width > 0 && height > 0 &&
         rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

int GlTextureStore::Create(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (!SizeMatches(width, height, rgba)) {
    engine::DebugLog::Write("Texture " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                            "width*height*4 bytes, got " + std::to_string(rgba.size()));
    return -1;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  Upload(texture, width, height, rgba);
  textures_.push_back(texture);
  return static_cast<int>(textures_.size()) - 1;
}

// The GL name stays the same, so ids already handed out show the new pixels, even at another size.
bool GlTextureStore::Update(int id, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (id < 0 || static_cast<std::size_t>(id) >= textures_.size() || !SizeMatches(width, height, rgba)) {
    engine::DebugLog::Write("Texture update ignored for id " + std::to_string(id));
    return false;
  }
  Upload(textures_[static_cast<std::size_t>(id)], width, height, rgba);
  return true;
}

void GlTextureStore::EnsureWhite() {
  if (white_ != 0) return;
  const std::vector<std::uint8_t> pixel = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  Upload(white_, 1, 1, pixel);
}

void GlTextureStore::BindWhite() {
  EnsureWhite();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, white_);
}

void GlTextureStore::Bind(int id) {
  if (id < 0) {
    BindWhite();
    return;
  }
  if (static_cast<std::size_t>(id) >= textures_.size()) {
    // insert reports true only the first time, which keeps a bad id drawn every frame from
    // flooding the log.
    if (reportedBadIds_.insert(id).second) {
      engine::DebugLog::Write("Texture id " + std::to_string(id) + " does not exist; drawing untextured");
    }
    BindWhite();
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(id)]);
}

// Ids start again at 0 afterwards, so an id kept from before would name a different texture. The
// store stays usable: EnsureWhite makes a new white texel when asked.
void GlTextureStore::Clear() {
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  textures_.clear();
  if (white_ != 0) glDeleteTextures(1, &white_);
  white_ = 0;
  reportedBadIds_.clear();
}

}  // namespace app
