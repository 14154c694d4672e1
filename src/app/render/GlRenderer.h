#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/render/GlHeaders.h"
#include "app/render/GlMeshStore.h"
#include "app/render/GlRenderTarget.h"
#include "app/render/GlShader.h"
#include "app/render/GlShadowMap.h"
#include "app/render/GlTextureStore.h"
#include "app/render/GlUiRenderer.h"
#include "app/render/PictureReuse.h"
#include "app/render/QualitySettings.h"
#include "app/render/RenderFrame.h"

namespace app {

class ViewFrustum;

/// Draws a RenderFrame with OpenGL 3.3 core (using only what OpenGL ES 3.0 also has): the sky with
/// its sun, lit and fogged shapes into an offscreen target at the quality's resolution scale, then
/// the UI on top at full resolution. What the qualities add:
///
// clang-format off
/// | level | 3D resolution | shadows | view distance (fog; detail bands) | shading |
/// |---|---|---|---|---|
/// | 1 | half | none | 0.45 of the scene's fog; bands 0.6 | light per vertex, one mipmap level |
/// | 3 | three quarters | contact shadows (soft patches the scenes lay under cars, trees, people) | 0.85 | light per vertex |
/// | 5 | full (no multisampling: on a software renderer it cost more than the rest of the frame) | sun shadow maps: one for static geometry, redrawn only when the view has moved far, and one for moving shapes around the view, redrawn every frame | the scene's | per pixel |
// clang-format on
///
/// Opaque shapes are drawn sorted by mesh and texture, each run as one instanced draw; see-through
/// ones after them in the frame's order. Shapes outside the view volume, beyond the fog, or small
/// and far are skipped.
///
/// Create and destroy it while the GL context is current.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Builds the shaders every quality uses and the meshes, and loads the fonts (the bold path may be
  /// missing). Returns false (and logs) when a shader fails; a missing font only disables text. The
  /// shadow and contact-shadow shaders are built on the first frame of a quality that uses them; if
  /// one fails (logged), that quality draws without those shadows.
  bool Init(const std::string& fontPath, const std::string& boldFontPath);

  /// Quality level 1, 3 or 5 (see QualitySettings::ForLevel). Default 5.
  void SetQuality(int level);
  const QualitySettings& Quality() const { return quality_; }

  /// Textures from RGBA bytes (row 0 at the top); ids are what Material::textureId and
  /// UiElement::textureId refer to. See GlTextureStore.
  int CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba);
  bool UpdateTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba);

  /// Draws the frame into the default framebuffer of drawableWidth x drawableHeight pixels: the
  /// world, the interface, and the frame's inset view (if any) over the interface. Where the world
  /// goes through an offscreen picture (qualities 1 and 3) and the frame continues the last one
  /// unbroken (see PictureReuse and RenderFrame::continuity), the world shown is the one drawn in
  /// the last frame, and this frame's is drawn after the interface for the next: the software
  /// renderer then never waits for the frame's own world before it can upscale it. With an
  /// offscreen picture the inset is drawn into its own part of it (anew every
  /// QualitySettings::insetEvery frames, kept in between) and that part is shown over the
  /// interface, as old as the world it is shown with; without one (quality 5) it has a picture of
  /// its own, shown over the interface at the end. The window's framebuffer is left bound.
  void Render(const RenderFrame& frame, int drawableWidth, int drawableHeight);

  /// Window pixels (y up) covered by a text element's glyphs in a window of width x height.
  PixelRect TextBounds(const UiElement& element, float width, float height, float uiScale) const {
    return ui_.TextBounds(element, UiLayout::Resolve(element.rect, width, height, uiScale), uiScale);
  }

  /// GL draw calls of the last Render, as the driver received them: sky, shapes, shadow maps and
  /// the interface.
  int LastDrawCalls() const { return lastDrawCalls_; }
  /// Triangles sent to the driver by the last Render's 3D draws (shadow maps included).
  std::int64_t LastTriangles() const { return lastTriangles_; }

  /// Triangles in the box of a shadow map at its last drawing, by the detail level of the shapes:
  /// near versions (drawn up to a distance) and shapes with one version were sent; far versions
  /// (drawn beyond a distance) were left out, their near twins cast for them. The static map keeps
  /// the figures of its last redraw; the moving map's are the last frame's.
  struct ShadowTriangles {
    std::int64_t nearVersion = 0;
    std::int64_t single = 0;
    std::int64_t farLeftOut = 0;
  };
  const ShadowTriangles& StaticShadowTriangles() const { return staticShadowTriangles_; }
  const ShadowTriangles& MovingShadowTriangles() const { return movingShadowTriangles_; }

  /// Shadow map sizes (texels) and the half sides of the boxes they cover (metres).
  static constexpr int kStaticShadowSize = 2048;
  static constexpr float kStaticShadowHalf = 60.0f;
  static constexpr int kMovingShadowSize = 1024;
  static constexpr float kMovingShadowHalf = 24.0f;

 private:
  // One shape's per-instance data, as the lit shader reads it.
  struct Instance {
    std::array<float, 16> model;
    std::array<float, 4> color;
    std::array<float, 2> uvScale;
  };
  // Which indices of a mesh a draw uses: all of them, or a run of its parts.
  struct Range {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool operator==(const Range&) const = default;
  };
  // A run of consecutive instances of one mesh, range and texture.
  struct Batch {
    const GlMeshStore::GpuMesh* mesh;
    Range range;
    int textureId;
    std::size_t first, count;
    bool flushBefore = false;  // hand what came before to the rasteriser first
    bool inWorld = true;       // every instance's model matrix is the identity
  };
  // A shape (or a run of a merged mesh's parts) that passed the view tests, with its device mesh.
  struct Visible {
    const MeshDraw* draw;
    const GlMeshStore::GpuMesh* mesh;
    float bucket;  // distance step from the camera, for near-to-far order
    Range range;
    bool inWorld;  // the model matrix is the identity (see InWorld), worked out once per shape
  };
  enum class Pass { kOpaque, kBlended, kContact };
  // A lit program and its twin for shapes without a texture (the same picture without the read),
  // and where built (the per-vertex light) both again for shapes already in world space.
  struct LitPrograms {
    GlShader textured;
    GlShader plain;
    GlShader texturedInWorld;
    GlShader plainInWorld;
    bool inWorldReady = false;  // both twins built
  };

  void DrawWorld(const RenderFrame& frame, const CameraView& camera, float aspect);
  // The frame's own view into the offscreen picture. With keep, the pixels of that part of the
  // picture stay as they are (the inset's last drawing, see DrawInsetInPicture).
  void DrawMainView(const RenderFrame& frame, float aspect, const GlRenderTarget::Part* keep = nullptr);
  // Where the inset lies in the offscreen picture (its window rectangle at the quality's scale,
  // inside the picture); nothing when none of it is inside.
  std::optional<GlRenderTarget::Part> InsetInPicture(const InsetView& view) const;
  // Draws the world seen by view into its part of the offscreen picture, with a margin of a pixel
  // so the filter at the part's edge reads the inset's own pixels.
  void DrawInsetInPicture(const RenderFrame& frame, const InsetView& view, GlRenderTarget::Part part);
  // The interface over the window, then the inset's picture over it when inset is set.
  void DrawInterface(const RenderFrame& frame, int drawableWidth, int drawableHeight, bool inset);
  // Draws the world seen by view into insetTarget_; false when there is nothing to present.
  bool DrawInset(const RenderFrame& frame, const InsetView& view);
  // The world seen by view into the bound framebuffer and viewport, a mirrored view with its
  // triangles' winding turned round.
  void DrawInsetWorld(const RenderFrame& frame, const InsetView& view, float aspect);
  // True when the inset's last picture serves this frame too (see QualitySettings::insetEvery).
  bool ReuseInset(const InsetView& view);
  // A side of the inset's picture for one of its window's sides, at the quality's scale.
  int InsetSide(int windowPixels) const;
  void DrawSky(const RenderFrame& frame, const CameraView& camera, float aspect);
  void UpdateShadows(const RenderFrame& frame);
  void DrawDepth(const RenderFrame& frame, const GlShadowMap& map, bool staticShapes);
  // inWorld: the twins for shapes already in world space too.
  static bool BuildLit(LitPrograms& programs, const std::string& name, bool shadows, bool simple,
                       bool inWorld = false);
  void UseLit(const GlShader& shader, const RenderFrame& frame, const FogSettings& fog,
              const CameraView& camera, const Mat4& viewProj);
  // Sets the frame's uniforms on every program of the set and leaves the textured one in use.
  void UseLit(const LitPrograms& programs, const RenderFrame& frame, const FogSettings& fog,
              const CameraView& camera, const Mat4& viewProj);
  // Sorts the frame's shapes in view of camera into the lists; seen through any camera but the
  // frame's own (the inset's), main-view-only shapes are left out.
  void Collect(const RenderFrame& frame, const CameraView& camera, const ViewFrustum& frustum);
  // Adds draw's runs of parts in view to list, or the whole mesh in the given near-to-far step
  // when it has no parts.
  void AddVisibleParts(std::vector<Visible>& list, const MeshDraw& draw, const GlMeshStore::GpuMesh& mesh,
                       float bucket, const CameraView& camera, const ViewFrustum& frustum);
  void AddInstance(const Visible& v, int textureId);
  // textured is the program in use; batches without a texture switch to plain when it is given, and
  // batches in world space to lit's twins where it has them. Without textured, no texture is bound
  // (depth maps).
  void DrawBatches(const GlShader* textured, const GlShader* plain, const LitPrograms* lit = nullptr);
  void SubmitSorted(std::vector<Visible>& list, bool sort, const GlShader& textured, const GlShader* plain,
                    const LitPrograms* lit = nullptr);

  QualitySettings quality_ = QualitySettings::ForLevel(5);
  LitPrograms litShader_;
  LitPrograms litSimpleShader_;
  LitPrograms litShadowShader_;
  GlShader depthShader_;
  GlShader blobShader_;
  GlShader skyShader_;
  GlTextureStore textures_;
  GlRenderTarget target_;
  GlRenderTarget insetTarget_;
  bool insetShown_ = false;      // the last frame presented the inset
  bool insetInPicture_ = false;  // as a part of the world's picture, not a picture of its own
  PictureReuse reuse_;
  int insetAge_ = 0;  // frames since its picture was drawn
  GlUiRenderer ui_;
  GlMeshStore meshStore_;
  GlShadowMap staticShadow_;
  GlShadowMap movingShadow_;
  bool shadowsReady_ = false;
  bool shadowsTried_ = false;
  // The contact-shadow shader, built the first time a quality with contact shadows is drawn.
  bool blobReady_ = false;
  bool blobTried_ = false;
  // The per-vertex lit shader, likewise for a quality with simple shading.
  bool simpleReady_ = false;
  bool simpleTried_ = false;
  // What the static map holds: its centre, and a summary of the static casters drawn into it.
  std::uint64_t staticKey_ = 0;
  bool staticValid_ = false;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint nearestMipSampler_ = 0;
  // A software renderer shades triangles on its rasteriser threads only once the draws before them
  // are flushed, while its one main thread runs every draw's vertex stage and binning. Flushing the
  // near-to-far opaque shapes every this many triangles lets the threads shade the near ones while
  // the far ones are still being set up. 0 (a GPU: a mid-frame flush can cost a tiler a store and
  // reload of the picture) = never.
  long flushTriangles_ = 0;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
  std::vector<Visible> opaque_, blended_, contact_;
  int lastDrawCalls_ = 0;
  std::int64_t lastTriangles_ = 0;
  ShadowTriangles staticShadowTriangles_;
  ShadowTriangles movingShadowTriangles_;
  bool ready_ = false;
};

}  // namespace app
