/*
 * Keeps an offscreen framebuffer and copies its picture to the window. Ensure builds the buffers
 * for a size and sample count, Bind directs drawing into them, and PresentPart resolves
 * multisampling and puts the result on the default framebuffer. Whether the present shader was
 * built decides the path: with it the picture ends in a texture drawn as a triangle, without it in
 * a renderbuffer that is blitted. Ensure has to succeed before Bind or PresentPart is used.
 */
#include "app/render/GlRenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/DebugLog.h"

namespace app {

namespace {

// One triangle over the whole viewport, sampling the picture (or the part of it uSource gives: its
// lower left corner and size as fractions) with the filter Present chose. The window may keep alpha
// (some phones blend it with what is behind): it gets none.
const char* const kPresentVertex = R"(#version 330 core
uniform vec4 uSource;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = uSource.xy + p * uSource.zw;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kPresentFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";

}  // namespace

GlRenderTarget::~GlRenderTarget() {
  Release();
  // Release leaves the vertex array and the present shader alone, as they do not depend on the
  // size and outlive each rebuild.
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void GlRenderTarget::Release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (resolveFbo_ != 0) glDeleteFramebuffers(1, &resolveFbo_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (image_ != 0) glDeleteTextures(1, &image_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_ != 0) glDeleteRenderbuffers(1, &resolveColor_);
  fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = image_ = 0;
  width_ = height_ = 0;
  // Ensure clamps samples to 0 or more, so -1 can match no request and the next call builds anew.
  samples_ = -1;
}

bool GlRenderTarget::Ensure(int width, int height, int samples) {
  // A minimised window can report a size of 0, which would make the framebuffer incomplete.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison below: if 8 is asked for and the driver offers 4, the stored 4
  // matches next time instead of rebuilding on each call.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_) return true;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;

  // Runs once per object. A failed shader build is not tried again; drawn_ stays false and
  // presenting falls back to the blit.
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    drawn_ = present_.Build("present", kPresentVertex, kPresentFragment);
  }
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples == 0 && drawn_) {
    // A texture, so Present can draw it: on the software renderer a textured triangle over the
    // window costs about a tenth less than the scaled blit, a fifth less with texels repeated.
    image_ = NewImage(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image_, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Colour and depth need the same sample count for the framebuffer to be complete; 0 gives plain
  // single-sampled storage, which matches the texture.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (ok && samples > 0) {
    // A multisampled image can only be blitted at its own size, so resolve it first.
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    if (drawn_) {
      image_ = NewImage(width, height);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image_, 0);
    } else {
      glGenRenderbuffers(1, &resolveColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    }
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::DebugLog::Write("Offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                            " with " + std::to_string(samples) + " samples is incomplete");
    // Forgets the size too, so a later Ensure with the same arguments tries again instead of
    // reporting success.
    Release();
  }
  return ok;
}

GLuint GlRenderTarget::NewImage(int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with only level 0 the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at the border from mixing in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

// True when both sides scale by the same whole number. A 1280x720 window over 640x360 gives 2 and
// 2, so true; over 640x720 it gives 2 and 1, so false.
bool GlRenderTarget::WholeMultiple(int windowWidth, int windowHeight, int width, int height) {
  if (width <= 0 || height <= 0 || windowWidth % width != 0 || windowHeight % height != 0) return false;
  return windowWidth / width == windowHeight / height;
}

void GlRenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void GlRenderTarget::PresentPart(int width, int height, int x, int y, Part part) const {
  // An empty part stands for the whole picture, which is how Present calls this.
  if (part.width <= 0 || part.height <= 0) part = {0, 0, width_, height_};
  GLuint source = fbo_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A resolving blit needs equal source and target rectangles, so the whole picture is resolved
    // even when a part is shown.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  if (image_ != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The triangle reaches beyond the viewport and is clipped to it, so only the rectangle is
    // painted.
    glViewport(x, y, width, height);
    // Depth test, blending and culling are left off afterwards; whoever draws next must set what
    // it needs. Only the depth mask is turned back on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    present_.Use();
    present_.Set("uImage", 0);
    // The shader takes fractions: a 160x90 part at (320, 0) of a 640x360 picture becomes 0.5, 0,
    // 0.25, 0.25.
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    present_.Set("uSource", static_cast<float>(part.x) / w, static_cast<float>(part.y) / h,
                 static_cast<float>(part.width) / w, static_cast<float>(part.height) / h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image_);
    const GLint filter = WholeMultiple(width, height, part.width, part.height) ? GL_NEAREST : GL_LINEAR;
    // The filter belongs to the texture and is set on each call, as the same picture may be shown
    // at different scales.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vao_);
    // No vertex buffer is read: the shader makes the corners (-1,-1), (3,-1) and (-1,3) from
    // gl_VertexID. A core profile still needs a vertex array bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return;
  }
  // Reached only without the present shader; source is then the resolved framebuffer, or fbo_
  // itself when single-sampled.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const GLenum filter = WholeMultiple(width, height, part.width, part.height) ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, x, y, x + width, y + height,
                    GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
