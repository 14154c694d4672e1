#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One glyph quad in pixels relative to the pen (y down from the baseline) and in atlas UVs.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A TTF font baked by stb_truetype into a one-channel coverage bitmap for the printable ASCII
/// range. Knows nothing of OpenGL: the renderer uploads Pixels() as a texture.
class FontAtlas {
 public:
  /// Bakes the font called path (read through SdlAssetSource::Game(): an asset name, or an absolute
  /// path of a system font) with a line height of bakePixelHeight. Returns false (and logs the
  /// path) when the file is missing or not a font; the atlas then stays empty.
  bool Load(const std::string& path, float bakePixelHeight = 48.0f);

  bool Loaded() const { return loaded_; }
  int AtlasWidth() const { return kAtlasSize; }
  /// The rows the glyphs take (the bitmap is cut below them: about a quarter of kAtlasSize at the
  /// default bake height); kAtlasSize before a Load.
  int AtlasHeight() const { return height_; }
  /// AtlasWidth() * AtlasHeight() coverage bytes, row 0 at the top.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  /// Frees the coverage bytes once the renderer holds its own copy; the glyphs' metrics and
  /// layout stay usable, Pixels() is empty after.
  void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }
  float BakeHeight() const { return bakeHeight_; }
  /// Distance from the top of a line to the baseline at the bake height (pixels).
  float Ascent() const { return ascent_; }

  /// Width in pixels of text drawn at pixelHeight (characters outside ASCII count as '?').
  float MeasureWidth(std::string_view text, float pixelHeight) const;

  /// Quads for text starting at pen (0, 0) on the baseline, scaled to pixelHeight.
  std::vector<GlyphQuad> Layout(std::string_view text, float pixelHeight) const;

  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;
  static constexpr int kAtlasSize = 1024;

 private:
  struct Baked {
    std::uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  static int GlyphIndex(char c);

  bool loaded_ = false;
  float bakeHeight_ = 0.0f;
  int height_ = kAtlasSize;
  float ascent_ = 0.0f;
  std::vector<std::uint8_t> pixels_;
  std::array<Baked, kCharCount> glyphs_{};
};

}  // namespace app
