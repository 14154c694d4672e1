#include "app/scene/RearMirror.h"

#include <cmath>

#include "app/render/GlHeaders.h"
#include "app/render/GlRenderer.h"
#include "app/scene/EngineSpace.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace app {

std::optional<CameraView> RearMirror::Camera(engine::Engine& engine) {
  const engine::SceneObject* bus = engine.FindWithTag("Player");
  if (bus == nullptr) return std::nullopt;
  // Level: a bus tipping over should not swing the mirror's picture round with it.
  engine::Vec3 forward = bus->Forward();
  forward.y = 0.0f;
  if (forward.Length() < 1e-4f) forward = engine::Vec3::Forward();
  forward = forward.Normalized();
  const float yaw = std::atan2(-forward.x, -forward.z) * 57.2957795f;  // looking back
  const engine::Quat look = engine::Quat::AngleAxis(yaw, engine::Vec3::Up()) *
                            engine::Quat::AngleAxis(kPitch, engine::Vec3::Right());
  const engine::Vec3 at = bus->Position() - forward * kBehind + engine::Vec3{0.0f, kHeight, 0.0f};
  CameraView view;
  view.position = EngineSpace::Point(at);
  view.view = EngineSpace::View(at, look);
  view.fovYDeg = kFieldOfView;
  view.nearPlane = 0.3f;
  view.farPlane = 400.0f;
  return view;
}

CameraView RearMirror::Mirrored(CameraView camera) {
  camera.view = Mat4::Scale({-1.0f, 1.0f, 1.0f}) * camera.view;
  return camera;
}

void RearMirror::Draw(GlRenderer& renderer, const RenderFrame& frame, const CameraView& camera,
                      const PixelRect& where) {
  const int x = static_cast<int>(std::lround(where.x0)) + kFrame;
  const int y = static_cast<int>(std::lround(where.y0)) + kFrame;
  const int w = static_cast<int>(std::lround(where.Width())) - 2 * kFrame;
  const int h = static_cast<int>(std::lround(where.Height())) - 2 * kFrame;
  if (w <= 0 || h <= 0) return;
  // The flip turns every triangle's winding round: the front faces are the clockwise ones now.
  glFrontFace(GL_CW);
  renderer.DrawView(frame, Mirrored(camera), x, y, w, h);
  glFrontFace(GL_CCW);
}

void RearMirror::DrawInHud(engine::Engine& engine, const SceneRenderAdapter& adapter, GlRenderer& renderer,
                           const RenderFrame& frame, int width, int height, bool gameSuspended) {
  const auto& rect = adapter.Ui().MirrorRect();
  if (!rect || gameSuspended) return;
  const auto camera = Camera(engine);
  if (!camera) return;
  Draw(renderer, frame, *camera,
       UiLayout::Resolve(*rect, static_cast<float>(width), static_cast<float>(height), frame.uiScale));
}

}  // namespace app
