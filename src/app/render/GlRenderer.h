#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/render/GlHeaders.h"
#include "app/render/GlRenderTarget.h"
#include "app/render/GlShader.h"
#include "app/render/GlTextureStore.h"
#include "app/render/GlUiRenderer.h"
#include "app/render/QualitySettings.h"
#include "app/render/RenderFrame.h"

namespace app {

class ViewFrustum;

/// Draws a RenderFrame with OpenGL 3.3 core: sky gradient, lit and fogged shapes into an offscreen
/// target at the quality's resolution scale (multisampled and with flat ground shadows on the highest
/// level), upscaled to the window, then the UI on top at full resolution.
///
/// Create and destroy it while the GL context is current.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Builds shaders and meshes and loads the fonts (the bold path may be missing). Returns false
  /// (and logs) when a shader fails; a missing font only disables text.
  bool Init(const std::string& fontPath, const std::string& boldFontPath);

  /// Quality level 1, 3 or 5 (see QualitySettings::ForLevel). Default 5.
  void SetQuality(int level);
  const QualitySettings& Quality() const { return quality_; }

  /// Textures from RGBA bytes (row 0 at the top); ids are what Material::textureId and
  /// UiElement::textureId refer to. See GlTextureStore.
  int CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba);
  bool UpdateTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba);

  /// Draws the frame into the default framebuffer of drawableWidth x drawableHeight pixels.
  void Render(const RenderFrame& frame, int drawableWidth, int drawableHeight);

  /// Window pixels (y up) covered by a text element's glyphs in a window of width x height.
  PixelRect TextBounds(const UiElement& element, float width, float height, float uiScale) const {
    return ui_.TextBounds(element, UiLayout::Resolve(element.rect, width, height, uiScale), uiScale);
  }

  /// Number of mesh draw calls of the last Render (shadows included; consecutive shapes of one mesh
  /// and texture share one instanced call); for the frame-time readout.
  int LastDrawCalls() const { return lastDrawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  void UploadMeshes();
  void DrawSky(const RenderFrame& frame);
  void DrawMeshes(const RenderFrame& frame, const Mat4& viewProj, const ViewFrustum& frustum);
  void DrawShadows(const RenderFrame& frame, const ViewFrustum& frustum);
  const GpuMesh* MeshFor(MeshShape shape);
  // One shape's per-instance data, as the lit shader reads it.
  struct Instance {
    std::array<float, 16> model;
    std::array<float, 4> color;
    std::array<float, 2> uvScale;
  };
  // A run of consecutive instances of one mesh and texture.
  struct Batch {
    const GpuMesh* mesh;
    int textureId;
    std::size_t first, count;
  };
  void AddInstance(const GpuMesh* mesh, int textureId, const Mat4& world, const Material& mat);
  void DrawBatches(bool bindTextures);

  QualitySettings quality_ = QualitySettings::ForLevel(5);
  GlShader litShader_;
  GlShader skyShader_;
  GlTextureStore textures_;
  GlRenderTarget target_;
  GlUiRenderer ui_;
  std::array<GpuMesh, 4> meshes_{};
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
  int lastDrawCalls_ = 0;
  bool ready_ = false;
};

}  // namespace app
