#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "app/render/GlHeaders.h"

namespace app {

/// Owns the GL textures made from RGBA pixel arrays and hands out small integer ids for them.
/// Id 0 upward in creation order; a texture lives until the store is cleared.
class GlTextureStore {
 public:
  GlTextureStore() = default;
  ~GlTextureStore();
  GlTextureStore(const GlTextureStore&) = delete;
  GlTextureStore& operator=(const GlTextureStore&) = delete;

  /// Makes a mipmapped, repeating texture from width * height * 4 bytes (row 0 at the top).
  /// Returns its id, or -1 (and logs) when the sizes do not match the pixel count.
  int Create(int width, int height, const std::vector<std::uint8_t>& rgba);
  /// Replaces the pixels of an existing texture; returns false (and logs) for an unknown id or bad size.
  bool Update(int id, int width, int height, const std::vector<std::uint8_t>& rgba);

  /// Binds the texture to unit 0. An unknown id binds the plain white texture and logs once per id.
  void Bind(int id);
  /// The 1x1 white texture that stands in when no texture is wanted.
  void BindWhite();

  void Clear();

 private:
  static bool SizeMatches(int width, int height, const std::vector<std::uint8_t>& rgba);
  void EnsureWhite();

  std::vector<GLuint> textures_;
  GLuint white_ = 0;
  std::set<int> reportedBadIds_;
};

}  // namespace app
