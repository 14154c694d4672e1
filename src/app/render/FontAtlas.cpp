/*
 * Reads a font through the asset source, bakes its glyphs with stb_truetype into a bitmap of
 * coverage bytes, and turns strings into textured quads. Load fills the bitmap, the glyph boxes
 * and the bake height. MeasureWidth and Layout then scale those boxes from the bake height to the
 * height asked for, and before a successful Load they return zero and no quads.
 */
#include "app/render/FontAtlas.h"

#include <algorithm>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "app/assets/SdlAssetSource.h"
#include "engine/core/DebugLog.h"

namespace app {

bool FontAtlas::Load(const std::string& path, float bakePixelHeight) {
  loaded_ = false;
  const engine::AssetBytes bytes = SdlAssetSource::Game().Read(path);
  if (!bytes.ok()) {
    engine::DebugLog::Write("Font not found: " + bytes.Error());
    return false;
  }
  const std::vector<unsigned char> file(bytes.bytes.begin(), bytes.bytes.end());
  stbtt_fontinfo info;
  if (file.empty() || stbtt_GetFontOffsetForIndex(file.data(), 0) < 0 ||
      !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    engine::DebugLog::Write("Not a usable font file: " + path);
    return false;
  }
  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  std::array<stbtt_bakedchar, kCharCount> baked{};
  const int rows = stbtt_BakeFontBitmap(file.data(), 0, bakePixelHeight, pixels_.data(), kAtlasSize,
                                        kAtlasSize, kFirstChar, kCharCount, baked.data());
  // stb_truetype returns the first unused row on success, and zero or a negative number when the
  // characters did not fit.
  if (rows <= 0) {
    engine::DebugLog::Write("Font atlas too small for " + path);
    pixels_.clear();
    return false;
  }
  // Only the rows the glyphs use are kept and uploaded (a 1024-row texture was three quarters empty).
  height_ = std::min(rows, kAtlasSize);
  // Cutting the tail keeps the glyphs in place because the rows lie one after another and their
  // width stays kAtlasSize.
  pixels_.resize(static_cast<std::size_t>(kAtlasSize) * static_cast<std::size_t>(height_));
  pixels_.shrink_to_fit();
  for (int i = 0; i < kCharCount; ++i) {
    const auto& b = baked[static_cast<std::size_t>(i)];
    glyphs_[static_cast<std::size_t>(i)] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
  bakeHeight_ = bakePixelHeight;
  loaded_ = true;
  return true;
}

// The cast to unsigned char keeps bytes above 127 from turning negative. 'A' (65) gives 33; a
// two-byte UTF-8 character gives two question marks.
int FontAtlas::GlyphIndex(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code < kFirstChar || code >= kFirstChar + kCharCount) return '?' - kFirstChar;
  return code - kFirstChar;
}

float FontAtlas::MeasureWidth(std::string_view text, float pixelHeight) const {
  if (!loaded_) return 0.0f;
  const float scale = pixelHeight / bakeHeight_;
  float width = 0.0f;
  for (char c : text) width += glyphs_[static_cast<std::size_t>(GlyphIndex(c))].xadvance * scale;
  return width;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, float pixelHeight) const {
  std::vector<GlyphQuad> quads;
  if (!loaded_) return quads;
  const float scale = pixelHeight / bakeHeight_;
  const float invW = 1.0f / static_cast<float>(kAtlasSize);
  const float invH = 1.0f / static_cast<float>(height_);
  float pen = 0.0f;
  for (char c : text) {
    const Baked& g = glyphs_[static_cast<std::size_t>(GlyphIndex(c))];
    // A glyph without width, such as a space, makes no quad but still moves the pen.
    if (g.x1 > g.x0) {
      GlyphQuad q;
      q.x0 = pen + g.xoff * scale;
      q.y0 = g.yoff * scale;
      q.x1 = q.x0 + static_cast<float>(g.x1 - g.x0) * scale;
      q.y1 = q.y0 + static_cast<float>(g.y1 - g.y0) * scale;
      // Texture coordinates come from the unscaled box, whatever the text height; v divides by the
      // cut height, not kAtlasSize.
      q.u0 = g.x0 * invW;
      q.v0 = g.y0 * invH;
      q.u1 = g.x1 * invW;
      q.v1 = g.y1 * invH;
      quads.push_back(q);
    }
    pen += g.xadvance * scale;
  }
  return quads;
}

}  // namespace app
