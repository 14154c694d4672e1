/*
 * Places a camera behind and above the player's bus, looking back, and hands it to the frame as an
 * inset view over the mirror panel. AddTo drives the steps: Camera builds the view, Mirrored flips
 * it, and the panel's rect, resolved as for drawing, gives the viewport.
 */
#include "app/scene/RearMirror.h"

#include <cmath>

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
  // A bus pointing straight up or down leaves almost nothing after flattening, so a fixed heading
  // replaces a vector that cannot be normalized.
  if (forward.Length() < 1e-4f) forward = engine::Vec3::Forward();
  forward = forward.Normalized();
  // For forward (0, 0, 1) this gives a half turn, 180 degrees either way.
  const float yaw = std::atan2(-forward.x, -forward.z) * 57.2957795f;  // looking back
  // Pitch stands on the right so that it tilts about the camera's own right axis, after which yaw
  // turns the result.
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
  // Multiplying from the left flips x in camera space, after the view transform. This also
  // reverses the triangles' winding, so AddTo sets the mirrored flag with it.
  camera.view = Mat4::Scale({-1.0f, 1.0f, 1.0f}) * camera.view;
  return camera;
}

void RearMirror::AddTo(RenderFrame& frame, engine::Engine& engine, const SceneRenderAdapter& adapter,
                       int width, int height, bool gameSuspended) {
  // Cleared first, so that an early return leaves no inset from a previous frame.
  frame.inset.reset();
  const auto& rect = adapter.Ui().MirrorRect();
  if (!rect || gameSuspended) return;
  const auto camera = Camera(engine);
  if (!camera) return;
  const PixelRect where =
      UiLayout::Resolve(*rect, static_cast<float>(width), static_cast<float>(height), frame.uiScale);
  InsetView view;
  view.camera = Mirrored(*camera);
  view.mirrored = true;
  view.x = static_cast<int>(std::lround(where.x0)) + kFrame;
  view.y = static_cast<int>(std::lround(where.y0)) + kFrame;
  // The frame is taken off both sides: a panel 200 wide leaves 192, and one of 8 or less leaves no
  // inset.
  view.width = static_cast<int>(std::lround(where.Width())) - 2 * kFrame;
  view.height = static_cast<int>(std::lround(where.Height())) - 2 * kFrame;
  if (view.width > 0 && view.height > 0) frame.inset = view;
}

}  // namespace app
