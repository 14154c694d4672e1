#pragma once

#include "app/render/GlHeaders.h"
#include "app/render/Mat4.h"

namespace app {

/// One square depth map seen from the sun: an orthographic box of 2 x halfSize metres around a
/// centre, snapped to whole texels so shadow edges do not crawl as the centre moves. Sampled with
/// depth comparison and linear filtering (OpenGL ES 3.0 has both).
class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  /// (Re)creates the map at size x size texels; false (and logs) when the driver refuses it.
  bool Ensure(int size);
  /// Aims the map: centre (metres), half the side of the box, the sun's direction (toward the scene)
  /// and how far the box reaches along it each way (casters up to depth metres from the centre).
  void Aim(Vec3f centre, float halfSize, Vec3f sunDirection, float depth);
  /// Binds the map for drawing depth (viewport, cleared, polygon offset against acne).
  void BeginDraw() const;
  void EndDraw() const;
  /// Binds the map's texture to the texture unit.
  void BindTexture(int unit) const;

  /// World to clip space of the sun's view, for drawing into the map.
  const Mat4& LightViewProj() const { return lightViewProj_; }
  /// World to map coordinates (x, y in 0..1, depth in 0..1), for sampling it.
  Mat4 WorldToMap() const;
  /// One texel's width in metres, for the normal offset of the lit shader.
  float TexelMetres() const { return size_ > 0 ? 2.0f * halfSize_ / static_cast<float>(size_) : 0.0f; }
  Vec3f Centre() const { return centre_; }
  int Size() const { return size_; }

 private:
  void Release();
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  float halfSize_ = 1.0f;
  Vec3f centre_;
  Mat4 lightViewProj_;
};

}  // namespace app
