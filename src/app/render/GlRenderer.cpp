#include "app/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "app/render/SceneShaders.h"
#include "app/render/ViewFrustum.h"
#include "engine/core/DebugLog.h"
#include "engine/render/Mesh.h"

namespace app {

namespace {

// Shapes smaller than this (bounding radius, metres) are left out beyond kDetailDistance: a lamp
// or a bench that far covers a pixel or two, and the software renderer pays per triangle.
constexpr float kDetailRadius = 1.6f;
constexpr float kDetailDistance = 110.0f;
// The static shadow map is redrawn when the view has moved this far from its centre (metres); it
// covers kStaticShadowHalf around that centre, so the view's shadows stay inside it.
constexpr float kStaticShadowRedraw = 22.0f;
// How far ahead of the camera the shadow maps are centred (metres, along the ground).
constexpr float kStaticShadowAhead = 30.0f;
constexpr float kMovingShadowAhead = 12.0f;
// How far the sun's view reaches each way along its direction (metres).
constexpr float kShadowDepth = 120.0f;
// Opaque shapes are drawn near to far in steps of this many metres.
constexpr float kSortBucket = 40.0f;
// On a software renderer the opaque shapes go to the rasteriser threads in parts of about this many
// triangles (see GlRenderer::flushTriangles_).
constexpr long kFlushTriangles = 3000;

std::string Source(const char* body, bool shadows, bool simple = false, bool untextured = false,
                   bool inWorld = false) {
  std::string s = shaders::kVersion;
  if (shadows) s += shaders::kShadowsOn;
  if (simple) s += shaders::kSimpleOn;
  if (untextured) s += shaders::kUntexturedOn;
  if (simple && untextured) s += shaders::kLitColorOn;
  if (inWorld) s += shaders::kInWorldOn;
  return s + body;
}

// The model matrix places the mesh as it is: the merged geometry, built in world space.
bool InWorld(const MeshDraw& draw) {
  return draw.world.m == Mat4::Identity().m;
}

// The ground-level direction the camera looks in (renderer space).
Vec3f GroundForward(const Mat4& view) {
  Vec3f f{-view.At(2, 0), 0.0f, -view.At(2, 2)};
  const float len = std::sqrt(f.x * f.x + f.z * f.z);
  return len > 1e-4f ? f * (1.0f / len) : Vec3f{0, 0, -1};
}

// Centre and radius of a sphere holding the unit cube placed by world.
void Sphere(const Mat4& world, Vec3f& centre, float& radius) {
  auto column = [&](int c) {
    return std::sqrt(world.At(0, c) * world.At(0, c) + world.At(1, c) * world.At(1, c) +
                     world.At(2, c) * world.At(2, c));
  };
  radius = 0.5f * (column(0) + column(1) + column(2));
  centre = {world.At(0, 3), world.At(1, 3), world.At(2, 3)};
}

// Distance along the ground from p to the nearest point of the box the unit cube placed by world
// spans (its axis-aligned bounds).
float GroundGap(const Mat4& world, Vec3f p) {
  float lo[2], hi[2];
  const int rows[2] = {0, 2};
  for (int k = 0; k < 2; ++k) {
    const int r = rows[k];
    const float extent =
        0.5f * (std::fabs(world.At(r, 0)) + std::fabs(world.At(r, 1)) + std::fabs(world.At(r, 2)));
    lo[k] = world.At(r, 3) - extent;
    hi[k] = world.At(r, 3) + extent;
  }
  const float dx = std::max({lo[0] - p.x, 0.0f, p.x - hi[0]});
  const float dz = std::max({lo[1] - p.z, 0.0f, p.z - hi[1]});
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceVbo_ != 0) glDeleteBuffers(1, &instanceVbo_);
  if (nearestMipSampler_ != 0) glDeleteSamplers(1, &nearestMipSampler_);
}

bool GlRenderer::Init(const std::string& fontPath, const std::string& boldFontPath) {
  using namespace shaders;
  // Every quality draws with these; the shadow and contact-shadow shaders are built when a quality
  // first needs them (a program costs the driver about a megabyte and some milliseconds).
  ready_ = BuildLit(litShader_, "lit", false, false) &&
           skyShader_.Build("sky", Source(kSkyVertex, false).c_str(), Source(kSkyFragment, false).c_str()) &&
           ui_.Init(fontPath, boldFontPath);
  if (!ready_) return false;
  glGenBuffers(1, &instanceVbo_);
  meshStore_.Init(instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name != nullptr ? name : "";
  flushTriangles_ =
      renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos
          ? kFlushTriangles
          : 0;
  // The low quality reads textures from one mipmap level: half the texel reads of blending two.
  glGenSamplers(1, &nearestMipSampler_);
  glSamplerParameteri(nearestMipSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(nearestMipSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(nearestMipSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(nearestMipSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

bool GlRenderer::BuildLit(LitPrograms& programs, const std::string& name, bool shadows, bool simple,
                          bool inWorld) {
  using namespace shaders;
  const bool both =
      programs.textured.Build(name, Source(kLitVertex, shadows, simple).c_str(),
                              Source(kLitFragment, shadows, simple).c_str()) &&
      programs.plain.Build(name + ", untextured", Source(kLitVertex, shadows, simple, true).c_str(),
                           Source(kLitFragment, shadows, simple, true).c_str());
  if (!both || !inWorld) return both;
  // Without the twins (logged) every shape takes the general programs: the same picture.
  programs.inWorldReady =
      programs.texturedInWorld.Build(name + ", in world space",
                                     Source(kLitVertex, shadows, simple, false, true).c_str(),
                                     Source(kLitFragment, shadows, simple).c_str()) &&
      programs.plainInWorld.Build(name + ", untextured, in world space",
                                  Source(kLitVertex, shadows, simple, true, true).c_str(),
                                  Source(kLitFragment, shadows, simple, true).c_str());
  return true;
}

void GlRenderer::SetQuality(int level) {
  quality_ = QualitySettings::ForLevel(level);
  staticValid_ = false;
  insetShown_ = false;
}

int GlRenderer::CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return textures_.Create(width, height, rgba);
}

bool GlRenderer::UpdateTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return textures_.Update(id, width, height, rgba);
}

void GlRenderer::Render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
  lastDrawCalls_ = 0;
  lastTriangles_ = 0;
  drawableWidth = std::max(drawableWidth, 1);
  drawableHeight = std::max(drawableHeight, 1);
  if (!ready_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The maps and their shaders are made the first time a quality with shadows is used (10 MB and two
  // programs a lower one never needs).
  if (quality_.shadowMap && !shadowsTried_) {
    using namespace shaders;
    shadowsTried_ = true;
    shadowsReady_ = BuildLit(litShadowShader_, "lit with shadows", true, false) &&
                    depthShader_.Build("depth", Source(kDepthVertex, false).c_str(),
                                       Source(kDepthFragment, false).c_str()) &&
                    staticShadow_.Ensure(kStaticShadowSize) && movingShadow_.Ensure(kMovingShadowSize);
  }
  if (quality_.simpleShading && !simpleTried_) {
    using namespace shaders;
    simpleTried_ = true;
    simpleReady_ = BuildLit(litSimpleShader_, "lit per vertex", false, true, true);
  }
  if (quality_.contactShadows && !blobTried_) {
    using namespace shaders;
    blobTried_ = true;
    blobReady_ = blobShader_.Build("contact shadow", Source(kLitVertex, false).c_str(),
                                   Source(kBlobFragment, false).c_str());
  }
  if (quality_.shadowMap && shadowsReady_) UpdateShadows(frame);
  const int w = std::max(1, static_cast<int>(std::lround(drawableWidth * quality_.renderScale)));
  const int h = std::max(1, static_cast<int>(std::lround(drawableHeight * quality_.renderScale)));
  // At full size without multisampling the window's own buffer serves: an offscreen copy would
  // cost 7 MB at 1280x720 and a blit every frame for the same pixels.
  const bool direct = w == drawableWidth && h == drawableHeight && quality_.msaaSamples <= 0;
  if (direct) target_.Release();
  const bool offscreen = !direct && target_.Ensure(w, h, quality_.msaaSamples);
  const PictureReuse::View seen{frame.camera, offscreen ? w : 0, offscreen ? h : 0, quality_.level,
                                frame.inset};
  // The inset's held picture must be there too: its last drawing may have failed.
  const bool reuse = reuse_.Step(frame.continuity, seen) && (!frame.inset || insetShown_);
  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  // With an offscreen picture the inset is drawn into its own part of it and presented from there
  // over the interface: no framebuffer of its own, whose switches and last stretch each made the
  // software renderer's threads wait once more a frame.
  const std::optional<GlRenderTarget::Part> insetPart =
      offscreen && frame.inset ? InsetInPicture(*frame.inset) : std::nullopt;
  auto presentInset = [&] {
    const InsetView& v = *frame.inset;
    target_.PresentPart(v.width, v.height, v.x, v.y, *insetPart);
  };
  if (reuse) {
    // The window first, with the last frame's pictures (rasterised long ago, so nothing waits):
    // the rasteriser threads shade the upscale and the interface while this thread does the vertex
    // work of this frame's world, which the next frame shows.
    target_.Present(drawableWidth, drawableHeight);
    DrawInterface(frame, drawableWidth, drawableHeight, false);
    if (insetPart) {
      // A reused frame has shown the inset in the last one (PictureReuse sees its place).
      presentInset();
      // The inset's pixels are kept between its drawings (QualitySettings::insetEvery).
      const bool keep = ++insetAge_ < quality_.insetEvery;
      DrawMainView(frame, aspect, keep ? &*insetPart : nullptr);
      if (!keep) DrawInsetInPicture(frame, *frame.inset, *insetPart);
      insetShown_ = insetInPicture_ = true;
    } else {
      DrawMainView(frame, aspect);
      insetShown_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window stays bound, with its whole viewport, for whoever reads or swaps it after the frame.
    glViewport(0, 0, drawableWidth, drawableHeight);
  } else if (offscreen) {
    DrawMainView(frame, aspect);
    if (insetPart) DrawInsetInPicture(frame, *frame.inset, *insetPart);
    insetShown_ = insetInPicture_ = insetPart.has_value();
    target_.Present(drawableWidth, drawableHeight);
    DrawInterface(frame, drawableWidth, drawableHeight, false);
    if (insetPart) presentInset();
    glViewport(0, 0, drawableWidth, drawableHeight);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    DrawWorld(frame, frame.camera, aspect);
    // The inset goes into a picture of its own now, while the software renderer still rasterises
    // the main view.
    insetShown_ = frame.inset && (ReuseInset(*frame.inset) || DrawInset(frame, *frame.inset));
    insetInPicture_ = false;
    // The main view left the inset's picture bound: the interface belongs in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawInterface(frame, drawableWidth, drawableHeight, insetShown_);
  }
  if (!offscreen) reuse_.Forget();
  meshStore_.EndFrame();
}

void GlRenderer::DrawMainView(const RenderFrame& frame, float aspect, const GlRenderTarget::Part* keep) {
  target_.Bind();
  glDepthMask(GL_TRUE);
  if (keep == nullptr) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  } else {
    // The sky covers every pixel the shapes leave, so the colour needs no clear; the kept part's
    // depth at the near end fails every depth test of the world there.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(keep->x, keep->y, keep->width, keep->height);
    glClearDepthf(0.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(1.0f);
    glDisable(GL_SCISSOR_TEST);
  }
  DrawWorld(frame, frame.camera, aspect);
}

std::optional<GlRenderTarget::Part> GlRenderer::InsetInPicture(const InsetView& view) const {
  const int x0 = std::clamp(static_cast<int>(std::lround(view.x * quality_.renderScale)), 0, target_.Width());
  const int y0 =
      std::clamp(static_cast<int>(std::lround(view.y * quality_.renderScale)), 0, target_.Height());
  const int x1 = std::min(x0 + InsetSide(view.width), target_.Width());
  const int y1 = std::min(y0 + InsetSide(view.height), target_.Height());
  if (view.width <= 0 || view.height <= 0 || x1 <= x0 || y1 <= y0) return std::nullopt;
  return GlRenderTarget::Part{x0, y0, x1 - x0, y1 - y0};
}

void GlRenderer::DrawInsetInPicture(const RenderFrame& frame, const InsetView& view,
                                    GlRenderTarget::Part part) {
  const int x0 = std::max(part.x - 1, 0), y0 = std::max(part.y - 1, 0);
  const int x1 = std::min(part.x + part.width + 1, target_.Width());
  const int y1 = std::min(part.y + part.height + 1, target_.Height());
  insetAge_ = 0;
  target_.Bind();
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawInsetWorld(frame, view, static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0));
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawInterface(const RenderFrame& frame, int drawableWidth, int drawableHeight, bool inset) {
  glViewport(0, 0, drawableWidth, drawableHeight);
  ui_.Draw(frame, drawableWidth, drawableHeight, textures_);
  lastDrawCalls_ += ui_.DrawCalls();
  if (inset) insetTarget_.Present(frame.inset->width, frame.inset->height, frame.inset->x, frame.inset->y);
}

int GlRenderer::InsetSide(int windowPixels) const {
  return std::max(1, static_cast<int>(std::lround(windowPixels * quality_.renderScale)));
}

bool GlRenderer::ReuseInset(const InsetView& view) {
  // Only a picture shown last frame, of the same size: one left from before a pause would jump.
  if (!insetShown_ || insetInPicture_ || ++insetAge_ >= quality_.insetEvery) return false;
  return insetTarget_.Width() == InsetSide(view.width) && insetTarget_.Height() == InsetSide(view.height);
}

bool GlRenderer::DrawInset(const RenderFrame& frame, const InsetView& view) {
  if (view.width <= 0 || view.height <= 0) return false;
  insetAge_ = 0;
  if (!insetTarget_.Ensure(InsetSide(view.width), InsetSide(view.height), 0)) return false;
  insetTarget_.Bind();
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  DrawInsetWorld(frame, view, static_cast<float>(view.width) / static_cast<float>(view.height));
  return true;
}

void GlRenderer::DrawInsetWorld(const RenderFrame& frame, const InsetView& view, float aspect) {
  // A mirrored view turns the triangles' winding round.
  if (view.mirrored) glFrontFace(GL_CW);
  DrawWorld(frame, view.camera, aspect);
  glFrontFace(GL_CCW);
}

void GlRenderer::DrawWorld(const RenderFrame& frame, const CameraView& camera, float aspect) {
  const float farPlane = std::max(camera.farPlane, camera.nearPlane + 0.01f);
  const Mat4 viewProj = Mat4::Perspective(camera.fovYDeg, aspect, camera.nearPlane, farPlane) * camera.view;
  // The quality brings the fog nearer; beyond its end nothing shows, so the view test stops there.
  const FogSettings fog{frame.fog.start * quality_.viewDistance, frame.fog.end * quality_.viewDistance};
  const float seen = std::clamp(fog.end, camera.nearPlane + 0.01f, farPlane);
  const ViewFrustum frustum = ViewFrustum::FromViewProj(
      Mat4::Perspective(camera.fovYDeg, aspect, camera.nearPlane, seen) * camera.view);
  Collect(frame, camera, frustum);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  const bool shadows = quality_.shadowMap && shadowsReady_ && staticValid_;
  const bool simple = quality_.simpleShading && simpleReady_;
  const LitPrograms& lit = shadows ? litShadowShader_ : simple ? litSimpleShader_ : litShader_;
  if (quality_.nearestMipmaps) glBindSampler(0, nearestMipSampler_);
  UseLit(lit, frame, fog, camera, viewProj);
  // Opaque shapes need no blending, which the software rasteriser then skips.
  glDisable(GL_BLEND);
  SubmitSorted(opaque_, true, lit.textured, &lit.plain, &lit);
  DrawSky(frame, camera, aspect);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Contact patches lie on opaque ground: drawn before the see-through shapes, they show through
  // a shelter's glass instead of being hidden behind its depth.
  if (!contact_.empty()) {
    UseLit(blobShader_, frame, fog, camera, viewProj);
    glDepthMask(GL_FALSE);
    SubmitSorted(contact_, true, blobShader_, nullptr);
    glDepthMask(GL_TRUE);
  }
  UseLit(lit, frame, fog, camera, viewProj);
  SubmitSorted(blended_, false, lit.textured, &lit.plain, &lit);
  // The interface's textures have no mipmaps: they keep their own filtering.
  glBindSampler(0, 0);
}

void GlRenderer::DrawSky(const RenderFrame& frame, const CameraView& camera, float aspect) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyShader_.Use();
  const float ty = std::tan(camera.fovYDeg * 3.14159265f / 360.0f);
  const Mat4& v = camera.view;
  skyShader_.Set("uTop", frame.sky.top.r, frame.sky.top.g, frame.sky.top.b);
  skyShader_.Set("uBottom", frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b);
  skyShader_.Set("uForward", -v.At(2, 0), -v.At(2, 1), -v.At(2, 2));
  skyShader_.Set("uRight", v.At(0, 0) * ty * aspect, v.At(0, 1) * ty * aspect, v.At(0, 2) * ty * aspect);
  skyShader_.Set("uUp", v.At(1, 0) * ty, v.At(1, 1) * ty, v.At(1, 2) * ty);
  const Vec3f sun = Normalize(frame.sun.direction);
  skyShader_.Set("uSunDir", sun.x, sun.y, sun.z);
  skyShader_.Set("uSunColor", frame.sun.color.r, frame.sun.color.g, frame.sun.color.b);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++lastDrawCalls_;
}

void GlRenderer::UseLit(const GlShader& shader, const RenderFrame& frame, const FogSettings& fog,
                        const CameraView& camera, const Mat4& viewProj) {
  shader.Use();
  shader.Set("uViewProj", viewProj);
  shader.Set("uTexture", 0);
  const Vec3f sun = Normalize(frame.sun.direction);
  const ColorRgba& a = frame.sun.ambient;
  shader.Set("uSunDir", sun.x, sun.y, sun.z);
  shader.Set("uSunColor", frame.sun.color.r, frame.sun.color.g, frame.sun.color.b);
  shader.Set("uSkyAmbient", a.r, a.g, a.b * 1.05f);
  shader.Set("uGroundAmbient", a.r * 0.55f, a.g * 0.5f, a.b * 0.45f);
  shader.Set("uCameraPos", camera.position.x, camera.position.y, camera.position.z);
  shader.Set("uFogColor", frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b);
  shader.Set("uFogRange", fog.start, fog.end);
  if (&shader == &litShadowShader_.textured || &shader == &litShadowShader_.plain) {
    shader.Set("uStaticMap", staticShadow_.WorldToMap());
    shader.Set("uMovingMap", movingShadow_.WorldToMap());
    shader.Set("uNormalOffset", staticShadow_.TexelMetres() * 1.5f, movingShadow_.TexelMetres() * 1.5f);
    shader.Set("uStaticShadow", 1);
    shader.Set("uMovingShadow", 2);
    staticShadow_.BindTexture(1);
    movingShadow_.BindTexture(2);
  }
}

void GlRenderer::UseLit(const LitPrograms& programs, const RenderFrame& frame, const FogSettings& fog,
                        const CameraView& camera, const Mat4& viewProj) {
  if (programs.inWorldReady) {
    UseLit(programs.texturedInWorld, frame, fog, camera, viewProj);
    UseLit(programs.plainInWorld, frame, fog, camera, viewProj);
  }
  UseLit(programs.plain, frame, fog, camera, viewProj);
  UseLit(programs.textured, frame, fog, camera, viewProj);
}

void GlRenderer::Collect(const RenderFrame& frame, const CameraView& camera, const ViewFrustum& frustum) {
  opaque_.clear();
  blended_.clear();
  contact_.clear();
  // The inset (the mirror) is seen through a camera of its own, not the frame's.
  const bool inset = &camera != &frame.camera;
  for (const MeshDraw& draw : frame.meshes) {
    if (draw.contactShadow && !(quality_.contactShadows && blobReady_)) continue;
    if (draw.mainViewOnly && inset) continue;
    const GlMeshStore::GpuMesh* mesh = meshStore_.For(draw);
    if (mesh == nullptr) continue;
    const Mat4 bounds = draw.world * mesh->bounds;
    // Shapes out of view draw no pixel; skipping them saves the per-draw and per-triangle cost.
    if (!frustum.MayShow(bounds)) continue;
    Vec3f centre;
    float radius = 0;
    Sphere(bounds, centre, radius);
    const Vec3f d = centre - camera.position;
    const float dist2 = Dot(d, d);
    const float detail = kDetailDistance * quality_.detailDistance;
    if (radius < kDetailRadius && dist2 > detail * detail) continue;
    // Levels of detail by distance, their bands scaled with the quality's detail distance. A merged
    // mesh covers a whole cell, so the distance is measured across the ground to the nearest point
    // of its box, not to its centre.
    if (draw.minDistance > 0.0f || draw.maxDistance > 0.0f) {
      const float gap = GroundGap(bounds, camera.position);
      if (draw.maxDistance > 0.0f && gap > draw.maxDistance * quality_.detailDistance) continue;
      if (draw.minDistance > 0.0f && gap < draw.minDistance * quality_.detailDistance) continue;
    }
    std::vector<Visible>& list = draw.contactShadow               ? contact_
                                 : draw.material.color.a < 0.999f ? blended_
                                                                  : opaque_;
    AddVisibleParts(list, draw, *mesh, std::floor(std::sqrt(dist2) / kSortBucket), camera, frustum);
  }
}

void GlRenderer::AddVisibleParts(std::vector<Visible>& list, const MeshDraw& draw,
                                 const GlMeshStore::GpuMesh& mesh, float bucket, const CameraView& camera,
                                 const ViewFrustum& frustum) {
  const bool inWorld = InWorld(draw);
  if (mesh.parts.empty()) {
    list.push_back({&draw, &mesh, bucket, {0, static_cast<std::uint32_t>(mesh.indexCount)}, inWorld});
    return;
  }
  auto bucketOf = [&](const Mat4& bounds) {
    Vec3f centre;
    float radius = 0;
    Sphere(bounds, centre, radius);
    const Vec3f d = centre - camera.position;
    return std::floor(std::sqrt(Dot(d, d)) / kSortBucket);
  };
  // Parts next to each other in the index list that are both in view go in one draw.
  const std::size_t first = list.size();
  for (const MeshParts::Part& part : mesh.parts) {
    const Mat4 bounds = draw.world * part.bounds;
    if (!frustum.MayShow(bounds)) continue;
    const float near = bucketOf(bounds);
    if (list.size() > first &&
        list.back().range.firstIndex + list.back().range.indexCount == part.firstIndex) {
      list.back().range.indexCount += part.indexCount;
      list.back().bucket = std::min(list.back().bucket, near);
    } else {
      list.push_back({&draw, &mesh, near, {part.firstIndex, part.indexCount}, inWorld});
    }
  }
}

void GlRenderer::SubmitSorted(std::vector<Visible>& list, bool sort, const GlShader& textured,
                              const GlShader* plain, const LitPrograms* lit) {
  if (list.empty()) return;
  if (sort) {
    // Near to far in steps, so near shapes hide what is behind them before it is shaded; within a
    // step untextured shapes first, those in world space before the others in each (a program
    // switch or two per step), then by mesh and texture, so each run is one instanced draw with one
    // texture bound. Ties keep the frame's order, so the picture is the same from frame to frame.
    std::sort(list.begin(), list.end(), [](const Visible& a, const Visible& b) {
      if (a.bucket != b.bucket) return a.bucket < b.bucket;
      const bool ta = a.draw->material.textureId >= 0, tb = b.draw->material.textureId >= 0;
      if (ta != tb) return tb;
      if (a.inWorld != b.inWorld) return a.inWorld;
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.draw->material.textureId != b.draw->material.textureId)
        return a.draw->material.textureId < b.draw->material.textureId;
      if (a.draw != b.draw) return a.draw < b.draw;
      return a.range.firstIndex < b.range.firstIndex;
    });
  }
  instances_.clear();
  batches_.clear();
  for (const Visible& v : list) AddInstance(v, v.draw->material.textureId);
  if (sort && flushTriangles_ > 0) {
    long since = 0;
    for (Batch& b : batches_) {
      if (since >= flushTriangles_) {
        b.flushBefore = true;
        since = 0;
      }
      since += static_cast<long>(b.range.indexCount / 3) * static_cast<long>(b.count);
    }
  }
  DrawBatches(&textured, plain, lit);
}

void GlRenderer::UpdateShadows(const RenderFrame& frame) {
  const Vec3f sun = Normalize(frame.sun.direction);
  const Vec3f ahead = GroundForward(frame.camera.view);
  const Vec3f p = frame.camera.position;
  // The static casters and the sun: when either changes, the static map is out of date.
  std::uint64_t key = 1469598103934665603ull;
  auto mix = [&](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
  for (const MeshDraw& d : frame.meshes) {
    if (!d.isStatic || !d.castsShadow) continue;
    mix(d.mesh != nullptr ? d.mesh->Id() : static_cast<std::uint64_t>(d.shape));
  }
  mix(static_cast<std::uint64_t>(std::lround(sun.x * 1e4f) * 7919 + std::lround(sun.y * 1e4f) * 104729 +
                                 std::lround(sun.z * 1e4f)));
  const Vec3f staticCentre = Vec3f{p.x, 0, p.z} + ahead * kStaticShadowAhead;
  const Vec3f held = staticShadow_.Centre();
  const float moved = std::hypot(staticCentre.x - held.x, staticCentre.z - held.z);
  if (!staticValid_ || key != staticKey_ || moved > kStaticShadowRedraw) {
    staticShadow_.Aim(staticCentre, kStaticShadowHalf, sun, kShadowDepth);
    DrawDepth(frame, staticShadow_, true);
    staticKey_ = key;
    staticValid_ = true;
  }
  movingShadow_.Aim(Vec3f{p.x, 0, p.z} + ahead * kMovingShadowAhead, kMovingShadowHalf, sun, kShadowDepth);
  DrawDepth(frame, movingShadow_, false);
}

void GlRenderer::DrawDepth(const RenderFrame& frame, const GlShadowMap& map, bool staticShapes) {
  map.BeginDraw();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Both faces: thin shapes (signs, roofs, planes) must cast too.
  glDisable(GL_CULL_FACE);
  depthShader_.Use();
  depthShader_.Set("uViewProj", map.LightViewProj());
  const ViewFrustum box = ViewFrustum::FromViewProj(map.LightViewProj());
  opaque_.clear();
  ShadowTriangles& sent = staticShapes ? staticShadowTriangles_ : movingShadowTriangles_;
  sent = {};
  for (const MeshDraw& d : frame.meshes) {
    if (!d.castsShadow || d.contactShadow || d.isStatic != staticShapes) continue;
    // A shape with distance versions casts from its near one alone, wherever it lies in the map:
    // the map reaches little past the near band and is kept while the view moves, so choosing by
    // the camera's distance would leave shadows stale; both versions would cast it twice.
    const GlMeshStore::GpuMesh* mesh = meshStore_.For(d);
    if (mesh == nullptr || !box.MayShow(d.world * mesh->bounds)) continue;
    const std::int64_t triangles = mesh->indexCount / 3;
    if (d.minDistance > 0.0f) {
      sent.farLeftOut += triangles;
      continue;
    }
    (d.maxDistance > 0.0f ? sent.nearVersion : sent.single) += triangles;
    opaque_.push_back({&d, mesh, 0.0f, {0, static_cast<std::uint32_t>(mesh->indexCount)}, InWorld(d)});
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.draw < b.draw;
  });
  instances_.clear();
  batches_.clear();
  for (const Visible& v : opaque_) AddInstance(v, -1);
  DrawBatches(nullptr, nullptr);
  map.EndDraw();
  opaque_.clear();
}

void GlRenderer::AddInstance(const Visible& v, int textureId) {
  const Batch* last = batches_.empty() ? nullptr : &batches_.back();
  if (last == nullptr || last->mesh != v.mesh || last->range != v.range || last->textureId != textureId) {
    batches_.push_back({v.mesh, v.range, textureId, instances_.size(), 0, false});
  }
  ++batches_.back().count;
  if (!v.inWorld) batches_.back().inWorld = false;
  const Material& mat = v.draw->material;
  Instance& i = instances_.emplace_back();
  std::copy(v.draw->world.m.begin(), v.draw->world.m.end(), i.model.begin());
  i.color = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
  i.uvScale = {mat.uvScaleU, mat.uvScaleV};
}

void GlRenderer::DrawBatches(const GlShader* textured, const GlShader* plain, const LitPrograms* lit) {
  if (instances_.empty()) return;
  const GlShader* inUse = textured;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
  const GLsizei stride = sizeof(Instance);
  for (const Batch& b : batches_) {
    if (b.flushBefore) glFlush();
    if (textured != nullptr) {
      const bool untextured = plain != nullptr && b.textureId < 0;
      const GlShader* wanted = untextured ? plain : textured;
      if (b.inWorld && lit != nullptr && lit->inWorldReady)
        wanted = untextured ? &lit->plainInWorld : &lit->texturedInWorld;
      if (wanted != inUse) {
        wanted->Use();
        inUse = wanted;
      }
      if (!untextured) textures_.Bind(b.textureId);
    }
    glBindVertexArray(b.mesh->vao);
    const std::size_t base = b.first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
      glVertexAttribPointer(
          GlMeshStore::kModelAttrib + c, 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    }
    glVertexAttribPointer(GlMeshStore::kColorAttrib, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(GlMeshStore::kUvScaleAttrib, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, uvScale)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::size_t{b.range.firstIndex} * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.count));
    ++lastDrawCalls_;
    lastTriangles_ += static_cast<std::int64_t>(b.range.indexCount / 3) * static_cast<std::int64_t>(b.count);
  }
  if (inUse != textured) textured->Use();
}

}  // namespace app
