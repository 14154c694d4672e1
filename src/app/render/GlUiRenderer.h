#pragma once

#include <string>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/GlHeaders.h"
#include "app/render/GlShader.h"
#include "app/render/GlTextureStore.h"
#include "app/render/RenderFrame.h"
#include "app/render/UiLayout.h"

namespace app {

/// The 2D pass: panels, partly filled images and text, in list order, alpha-blended over the
/// window at full resolution. Coordinates come from UiLayout so clicks and drawing agree.
class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  /// Builds the shader and bakes the fonts. A missing regular font logs and leaves text undrawn;
  /// a missing bold font falls back to the regular one. Returns false only when the shader fails.
  bool Init(const std::string& fontPath, const std::string& boldFontPath);

  /// Draws frame.ui onto the bound default framebuffer of width x height pixels.
  void Draw(const RenderFrame& frame, int width, int height, GlTextureStore& textures);
  /// GL draw calls made by the last Draw.
  int DrawCalls() const { return drawCalls_; }

  /// Where a text element's glyphs land (window pixels, y up); empty when no font is loaded.
  PixelRect TextBounds(const UiElement& element, const PixelRect& rect, float uiScale) const;

 private:
  // How a quad's pixels are made, as the shader reads it per vertex.
  enum class Mode {
    kPicture = 0,  ///< colour times the texture
    kText = 1,     ///< colour, with the font atlas's coverage as alpha
    kPlain = 2,    ///< colour alone: draws with whatever texture its batch has bound
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
    float mode;
  };
  // The texture a batch samples: none asked for yet, one of the store's, or a font atlas.
  struct Source {
    enum Kind { kAny, kStore, kFont } kind = kAny;
    int id = 0;  ///< store id (kStore) or GL texture name (kFont)
    bool operator==(const Source&) const = default;
  };
  struct Font {
    FontAtlas atlas;
    GLuint texture = 0;
  };
  bool LoadFont(Font& font, const std::string& path);
  const Font* FontFor(const UiElement& element) const;
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
               const ColorRgba& c, Mode mode);
  void AddText(const UiElement& element, const PixelRect& rect, float uiScale, const ColorRgba& c);
  /// Flushes the batch first when it samples another texture than source needs.
  void Need(const Source& source, GlTextureStore& textures);
  void Flush(GlTextureStore& textures);

  GlShader shader_;
  GLuint vao_ = 0, vbo_ = 0;
  Font regular_;
  Font bold_;
  std::vector<Vertex> batch_;
  Source source_;
  int drawCalls_ = 0;
};

}  // namespace app
