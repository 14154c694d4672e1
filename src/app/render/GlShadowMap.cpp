#include "app/render/GlShadowMap.h"

#include <cmath>
#include <string>

#include "engine/core/DebugLog.h"

namespace app {

GlShadowMap::~GlShadowMap() {
  Release();
}

void GlShadowMap::Release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (depth_ != 0) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

bool GlShadowMap::Ensure(int size) {
  if (size == size_ && fbo_ != 0) return true;
  Release();
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits give steps of 4 mm over the sun's 240 m of depth, finer than the offsets against acne;
  // 24 bits are stored in 32 on a software renderer, so this halves the maps (20 to 10 MB).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::DebugLog::Write("Shadow map " + std::to_string(size) + "x" + std::to_string(size) +
                            " is incomplete; shadows are off");
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void GlShadowMap::Aim(Vec3f centre, float halfSize, Vec3f sunDirection, float depth) {
  const Vec3f dir = Normalize(sunDirection);
  const Vec3f up = std::fabs(dir.y) > 0.99f ? Vec3f{0, 0, 1} : Vec3f{0, 1, 0};
  // Snap the centre to whole texels across the sun's view: the map then moves in texel steps and a
  // shadow edge keeps its pixels.
  const Vec3f side = Normalize(Cross(dir, up));
  const Vec3f lift = Cross(side, dir);
  const float texel = size_ > 0 ? 2.0f * halfSize / static_cast<float>(size_) : 1.0f;
  const float a = std::round(Dot(centre, side) / texel) * texel - Dot(centre, side);
  const float b = std::round(Dot(centre, lift) / texel) * texel - Dot(centre, lift);
  centre = centre + side * a + lift * b;
  centre_ = centre;
  halfSize_ = halfSize;
  const Mat4 view = Mat4::LookAt(centre - dir * depth, centre, up);
  lightViewProj_ = Mat4::Orthographic(-halfSize, halfSize, -halfSize, halfSize, 0.0f, 2.0f * depth) * view;
}

Mat4 GlShadowMap::WorldToMap() const {
  // Clip space -1..1 to texture space 0..1.
  return Mat4::Translation({0.5f, 0.5f, 0.5f}) * Mat4::Scale({0.5f, 0.5f, 0.5f}) * lightViewProj_;
}

void GlShadowMap::BeginDraw() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Slope-scaled offset keeps lit faces from shadowing themselves (acne); kept small so shadows
  // still touch what casts them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

void GlShadowMap::EndDraw() const {
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlShadowMap::BindTexture(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace app
