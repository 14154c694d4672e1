#pragma once

#include "app/render/GlHeaders.h"

namespace app {

/// The offscreen framebuffer the 3D pass renders into at a reduced resolution (and optionally
/// multisampled); Present() scales it onto the window's default framebuffer.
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
  /// Resolves multisampling and stretches the image over the default framebuffer (linear filter).
  void Present(int windowWidth, int windowHeight) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  /// Frees the buffers (a frame drawn straight into the window needs none); Ensure makes them again.
  void Release();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace app
