/*
 * Rebuilds a RenderFrame from the engine's live objects. Fill resets the frame, then adds meshes,
 * camera with sky and fog, light and finally the interface, which SceneUiAdapter lays out with the
 * same texture lookup. Positions, rotations and directions pass through EngineSpace on the way.
 * The camera and light steps return early when the scene has none, so the defaults set by the
 * reset are what remains.
 */
#include "app/scene/SceneRenderAdapter.h"

#include <algorithm>

#include "app/scene/EngineSpace.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/camera/ViewCamera.h"

namespace app {

namespace {

// The scale leaves alpha alone: a light of red 0.8 and alpha 1 at intensity 1.5 gives red 1.2 and
// alpha still 1.
ColorRgba Rgba(const engine::Color& c, float scale = 1.0f) {
  return {c.r * scale, c.g * scale, c.b * scale, c.a};
}

MeshShape ShapeOf(engine::ShapeRenderer::Shape s) {
  switch (s) {
    case engine::ShapeRenderer::Shape::kCylinder:
      return MeshShape::kCylinder;
    case engine::ShapeRenderer::Shape::kPlane:
      return MeshShape::kPlane;
    case engine::ShapeRenderer::Shape::kSphere:
      return MeshShape::kSphere;
    case engine::ShapeRenderer::Shape::kMesh:
      return MeshShape::kCustom;
    case engine::ShapeRenderer::Shape::kBox:
      break;
  }
  // Boxes leave the switch to end here, and so would a value outside the enum.
  return MeshShape::kBox;
}

}  // namespace

// The smaller ratio wins: 1920 x 1080 gives 1.5, while 1600 x 720 gives min(1.25, 1) = 1. A window
// without area gives 1, so the scale is never zero or negative.
float SceneRenderAdapter::UiScaleFor(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return 1.0f;
  return std::min(static_cast<float>(windowWidth) / kReferenceWidth,
                  static_cast<float>(windowHeight) / kReferenceHeight);
}

FrameContinuity SceneRenderAdapter::ContinuityOf(engine::Engine& engine, bool suspended, bool fresh) {
  // Pause menus slow game time to a crawl rather than stopping it.
  return {reinterpret_cast<std::uintptr_t>(&engine.ActiveScene()), engine.TimeScale() < 1.0f, suspended,
          fresh};
}

const engine::Camera* SceneRenderAdapter::ViewCamera(engine::Engine& engine) {
  // The leading :: is needed because the member function of the same name hides the global
  // ViewCamera here.
  return ::ViewCamera::Of(engine);
}

void SceneRenderAdapter::Fill(engine::Engine& engine, RenderFrame& frame, int windowWidth, int windowHeight) {
  // Cleared rather than replaced, so the lists keep their memory from frame to frame.
  frame.meshes.clear();
  frame.ui.clear();
  frame.clickables.clear();
  frame.camera = CameraView{};
  frame.sun = SunLight{};
  frame.sky = SkyGradient{};
  frame.fog = FogSettings{};
  frame.uiScale = UiScaleFor(windowWidth, windowHeight);
  AddMeshes(engine, frame);
  AddCamera(engine, frame);
  AddLight(engine, frame);
  ui_.Fill(engine, frame, textures_);
}

void SceneRenderAdapter::AddMeshes(engine::Engine& engine, RenderFrame& frame) const {
  for (engine::ShapeRenderer* r : engine.LiveComponents<engine::ShapeRenderer>()) {
    if (!r->Enabled()) continue;
    const engine::SceneObject& o = r->Object();
    if (o.PendingDestroy()) continue;
    MeshDraw d;
    d.shape = ShapeOf(r->GetShape());
    if (d.shape == MeshShape::kCustom) {
      // Only the raw pointer is handed on, so the mesh has to outlive the use of this frame. A
      // custom shape without a mesh is skipped.
      d.mesh = r->GetMesh().get();
      if (d.mesh == nullptr) continue;
    }
    d.isStatic = r->staticGeometry;
    d.contactShadow = r->contactShadow;
    d.minDistance = r->hideWithin;
    d.maxDistance = r->drawDistance;
    d.mainViewOnly = r->mainViewOnly;
    d.world = EngineSpace::ShapeWorld(o.Position(), o.Rotation(), o.LossyScale(), r->Offset(), r->Size());
    d.castsShadow = r->castsShadow;
    // Without a material the draw keeps MeshDraw's default colour and texture.
    if (const auto& m = r->GetMaterial()) {
      d.material.color = Rgba(m->color);
      if (!m->texture.empty() && textures_) d.material.textureId = textures_(m->texture);
    }
    frame.meshes.push_back(d);
  }
}

void SceneRenderAdapter::AddCamera(engine::Engine& engine, RenderFrame& frame) {
  const engine::Camera* cam = ViewCamera(engine);
  if (cam == nullptr) return;
  const engine::SceneObject& o = cam->Object();
  frame.camera.position = EngineSpace::Point(o.Position());
  frame.camera.view = EngineSpace::View(o.Position(), o.Rotation());
  frame.camera.fovYDeg = std::clamp(cam->fieldOfView, 1.0f, 170.0f);
  frame.camera.nearPlane = std::max(cam->nearClip, 0.01f);
  // Keeps the depth range at least 1 deep whatever the camera says: near 0 and far 0.5 become 0.01
  // and 1.01.
  frame.camera.farPlane = std::max(cam->farClip, frame.camera.nearPlane + 1.0f);
  frame.sky.top = Rgba(cam->skyTop);
  frame.sky.bottom = Rgba(cam->skyHorizon);
  // Fog ends before the far plane so shapes fade out instead of being cut off.
  frame.fog.start = std::max(cam->fogStart, 0.0f);
  frame.fog.end = std::min(std::max(cam->fogEnd, 1.0f), frame.camera.farPlane);
  // Limits the start to half the end, so the fade keeps some width even after the far plane has
  // cut the end: start 300, end 400 and far plane 250 give an end of 250 and a start of 125.
  frame.fog.start = std::min(frame.fog.start, frame.fog.end * 0.5f);
}

void SceneRenderAdapter::AddLight(engine::Engine& engine, RenderFrame& frame) {
  const engine::Light* light = engine.FindComponent<engine::Light>();
  if (light == nullptr) return;
  frame.sun.direction = EngineSpace::Point(light->Object().Forward());
  // Intensity brightens only the direct colour; the ambient colour is passed on unscaled.
  frame.sun.color = Rgba(light->color, light->intensity);
  frame.sun.ambient = Rgba(light->ambient);
}

}  // namespace app
