#pragma once

#include "app/render/GlHeaders.h"
#include "app/render/GlShader.h"

namespace app {

/// The offscreen framebuffer the 3D pass renders into at a reduced resolution (and optionally
/// multisampled); Present() draws it scaled over the window's default framebuffer (a blit where the
/// present shader could not be built).
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  /// (Re)creates buffers when the size or sample count changed. samples is clamped to what the
  /// driver offers; 0 means single-sampled. Returns false (and logs) if the framebuffer is incomplete.
  bool Ensure(int width, int height, int samples);
  /// Binds the target for drawing and sets the viewport to its size.
  void Bind() const;
  /// Resolves multisampling and stretches the image over the rectangle width x height at x, y
  /// (pixels from the lower left; default the whole window) of the default framebuffer: each texel
  /// repeated when the rectangle is a whole multiple of the target (2x at half scale: crisp, and
  /// about half the software renderer's cost of filtering), filtered linearly otherwise.
  void Present(int width, int height, int x = 0, int y = 0) const { PresentPart(width, height, x, y, {}); }
  /// A rectangle of the picture, in its pixels from the lower left.
  struct Part {
    int x = 0, y = 0, width = 0, height = 0;  ///< width 0: the whole picture
  };
  /// As Present, for the part of the picture only: it goes into the rectangle, scissored to it.
  void PresentPart(int width, int height, int x, int y, Part part) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  /// Frees the buffers (a frame drawn straight into the window needs none); Ensure makes them again.
  void Release();

 private:
  static GLuint NewImage(int width, int height);
  static bool WholeMultiple(int windowWidth, int windowHeight, int width, int height);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint image_ = 0;  ///< the single-sampled picture as a texture, when Present draws it
  GlShader present_;
  GLuint vao_ = 0;
  bool drawn_ = false;  ///< the present shader built: Present draws instead of blitting
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace app
