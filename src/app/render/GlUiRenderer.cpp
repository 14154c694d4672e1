/*
 * Draws a frame's list of UI elements as coloured, textured or text quads in window pixels. Draw
 * resolves each element to a rectangle, calls Need to name the texture it samples, then appends
 * its triangles to batch_. Need flushes the pending batch when the texture changes, and Draw
 * flushes what remains at the end. Batch and current source are shared by these steps, so Need
 * must run before the quads it speaks for are added. Init has to succeed before the first Draw.
 */
#include "app/render/GlUiRenderer.h"

#include <algorithm>
#include <cstddef>

namespace app {

namespace {

// Pixels map to clip space with y running up: on an 800x600 screen (0, 0) becomes (-1, -1), the
// lower left corner, and (400, 300) becomes the middle.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode is per quad (see GlUiRenderer::Mode): text samples coverage from the red channel of
// the font atlas, a picture is colour * texture, a plain panel is its colour whatever is bound.
const char* const kUiFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (vMode > 1.5) {
    fragColor = vColor;
  } else if (vMode > 0.5) {
    fragColor = vec4(vColor.rgb, vColor.a * t.r);
  } else {
    fragColor = vColor * t;
  }
}
)";

}  // namespace

// Only the font textures are deleted here; pictures belong to the GlTextureStore, and the shader
// frees its own program.
GlUiRenderer::~GlUiRenderer() {
  for (Font* f : {&regular_, &bold_}) {
    if (f->texture != 0) glDeleteTextures(1, &f->texture);
  }
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Only a shader failure makes this return false. Without a usable font the panels and pictures
// still draw, and text is skipped.
bool GlUiRenderer::Init(const std::string& fontPath, const std::string& boldFontPath) {
  if (!shader_.Build("ui", kUiVertex, kUiFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  // The attribute numbers must match the layout locations in kUiVertex. The vertex array remembers
  // vbo_ for each attribute, so Draw needs to bind only vao_.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
  glBindVertexArray(0);
  LoadFont(regular_, fontPath);
  if (!boldFontPath.empty()) LoadFont(bold_, boldFontPath);
  return true;
}

bool GlUiRenderer::LoadFont(Font& font, const std::string& path) {
  if (!font.atlas.Load(path)) return false;
  glGenTextures(1, &font.texture);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  // Atlas rows are one byte per pixel with no padding. With GL's default alignment of 4, a row 510
  // wide would be read as 512 bytes and the glyphs would shear; the default is put back after the
  // upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlas.AtlasWidth(), font.atlas.AtlasHeight(), 0, GL_RED,
               GL_UNSIGNED_BYTE, font.atlas.Pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // glTexImage2D has copied the pixels by now, so the CPU copy can go.
  font.atlas.ReleasePixels();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Bold text falls back to the regular font when no bold one is loaded; null means that no text can
// be drawn.
const GlUiRenderer::Font* GlUiRenderer::FontFor(const UiElement& element) const {
  if (element.bold && bold_.atlas.Loaded()) return &bold_;
  return regular_.atlas.Loaded() ? &regular_ : nullptr;
}

// Two triangles, a-b-d and a-d-e, with no index buffer, so each quad costs six vertices. v0
// belongs to the y0 edge and v1 to the y1 edge; callers swap them to turn an image over.
void GlUiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                           const ColorRgba& c, Mode mode) {
  const auto m = static_cast<float>(mode);
  const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, m};
  const Vertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, m};
  const Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a, m};
  const Vertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a, m};
  batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

// For a rect of x 100 to 300 and text 80 wide, centred text starts at 160 and right-aligned text
// at 220. With y 10 to 50 and size 20 the box spans 20 to 40. Text larger than the rect spills
// over, as nothing is clipped.
PixelRect GlUiRenderer::TextBounds(const UiElement& element, const PixelRect& rect, float uiScale) const {
  const Font* font = FontFor(element);
  if (font == nullptr) return {};
  const float size = element.fontSizePx * uiScale;
  const float width = font->atlas.MeasureWidth(element.text, size);
  float x = rect.x0;
  if (element.align == TextAlign::kCenter) x = (rect.x0 + rect.x1 - width) * 0.5f;
  if (element.align == TextAlign::kRight) x = rect.x1 - width;
  // Centre the line box (one font size tall) vertically in the rect.
  const float top = (rect.y0 + rect.y1 + size) * 0.5f;
  return {x, top - size, x + width, top};
}

void GlUiRenderer::AddText(const UiElement& element, const PixelRect& rect, float uiScale,
                           const ColorRgba& c) {
  const Font* font = FontFor(element);
  if (font == nullptr) return;
  const float size = element.fontSizePx * uiScale;
  const PixelRect box = TextBounds(element, rect, uiScale);
  // The ascent is scaled from the baked size to the drawn one: ascent 24 baked at 32 and drawn at
  // 16 puts the baseline 12 below the top of the box.
  const float baseline = box.y1 - font->atlas.Ascent() * size / font->atlas.BakeHeight();
  // With the baseline at 100, a glyph from y -12 to 2 covers 98 to 112. Its lower edge becomes y0,
  // hence v1 is passed before v0.
  for (const GlyphQuad& q : font->atlas.Layout(element.text, size)) {
    // Glyph y runs down from the baseline; the window's y runs up.
    AddQuad(box.x0 + q.x0, baseline - q.y1, box.x0 + q.x1, baseline - q.y0, q.u0, q.v1, q.u1, q.v0, c,
            Mode::kText);
  }
}

void GlUiRenderer::Need(const Source& source, GlTextureStore& textures) {
  // A plain quad ignores the texture, so it joins whatever batch is pending and leaves source_
  // alone. Picture 3, plain, picture 3 is therefore one draw, while picture 3 then picture 4 is
  // two.
  if (source.kind == Source::kAny) return;
  if (source_.kind != Source::kAny && !(source_ == source)) Flush(textures);
  source_ = source;
}

void GlUiRenderer::Flush(GlTextureStore& textures) {
  // Copied because source_ is reset before the early return, so even an empty flush leaves no old
  // source behind.
  const Source source = source_;
  source_ = {};
  if (batch_.empty()) return;
  if (source.kind == Source::kFont) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(source.id));
  } else {
    // A batch of plain quads alone gets the white texture through id -1; the shader samples it but
    // does not use the result.
    textures.Bind(source.kind == Source::kStore ? source.id : -1);
  }
  // The array buffer binding is not part of the vertex array, so it must be set again before the
  // upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++drawCalls_;
  batch_.clear();
}

// Depth test and culling stay off and blending stays on afterwards, so a later 3D pass must set
// its own state.
void GlUiRenderer::Draw(const RenderFrame& frame, int width, int height, GlTextureStore& textures) {
  drawCalls_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  shader_.Set("uScreen", static_cast<float>(width), static_cast<float>(height));
  shader_.Set("uTexture", 0);
  glBindVertexArray(vao_);
  // Quads go out in list order, so later ones still land on top; consecutive ones that can sample
  // the same texture share one draw (the software renderer pays per draw much as per large quad).
  batch_.clear();
  source_ = {};
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  for (const UiElement& e : frame.ui) {
    ColorRgba c = e.color;
    // Works on a copy, so the frame is unchanged. Colour alpha 0.8 with element alpha 0.5 gives
    // 0.4, and an element alpha of 2 counts as 1.
    c.a *= std::clamp(e.alpha, 0.0f, 1.0f);
    if (c.a <= 0.0f) continue;
    const PixelRect rect = UiLayout::Resolve(e.rect, w, h, frame.uiScale);
    if (e.kind == UiKind::kText) {
      const Font* font = FontFor(e);
      // Tested before Need, so text that draws nothing cannot split a batch.
      if (font == nullptr || e.text.empty()) continue;
      Need({Source::kFont, static_cast<int>(font->texture)}, textures);
      AddText(e, rect, frame.uiScale, c);
      continue;
    }
    const FilledQuad q = e.kind == UiKind::kImage ? UiLayout::Fill(rect, e.fillAmount, e.fillDirection)
                                                  : FilledQuad{rect, 0.0f, 0.0f, 1.0f, 1.0f};
    // An image filled to nothing adds no quad and causes no flush.
    if (q.rect.Width() <= 0.0f || q.rect.Height() <= 0.0f) continue;
    // Textures store row 0 at the top, so the top edge of the quad samples v = 0.
    const bool picture = e.textureId >= 0;
    // A negative texture id makes a plain panel. An id the store does not know still counts as a
    // picture: it gets the white texture and so shows its bare colour.
    Need(picture ? Source{Source::kStore, e.textureId} : Source{}, textures);
    AddQuad(q.rect.x0, q.rect.y0, q.rect.x1, q.rect.y1, q.u0, 1.0f - q.v0, q.u1, 1.0f - q.v1, c,
            picture ? Mode::kPicture : Mode::kPlain);
  }
  // Sends the last batch, which no later Need would push out.
  Flush(textures);
  glBindVertexArray(0);
}

}  // namespace app
