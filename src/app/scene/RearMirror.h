#pragma once

#include <optional>

#include "app/render/RenderFrame.h"
#include "app/render/UiLayout.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

class SceneRenderAdapter;

/// The bus's rear-view mirror: the scene seen from a camera over the back of the player's bus,
/// looking back along the road, drawn left-right mirrored into the HUD's mirror panel (the image
/// whose picture is kPicture) as the frame's inset view, a second pass through the renderer's world
/// drawing, at every quality level.
class RearMirror {
 public:
  /// The picture name of the mirror panel in the scenes' interfaces.
  static constexpr const char* kPicture = "BackMirrorView";
  /// Camera height over the road and distance behind the bus's centre, metres; pitch down, degrees.
  static constexpr float kHeight = 3.6f;
  static constexpr float kBehind = 6.5f;
  static constexpr float kPitch = 6.0f;
  static constexpr float kFieldOfView = 38.0f;
  /// The view keeps this many window pixels of the panel around it as the mirror's frame.
  static constexpr int kFrame = 4;

  /// The camera looking back from the active object tagged "Player"; none without one.
  static std::optional<CameraView> Camera(engine::Engine& engine);
  /// Mirrors a camera left to right (the view's x axis flipped).
  static CameraView Mirrored(CameraView camera);
  /// Sets frame's inset view to the mirror as each frame of the game shows it in a window of width x
  /// height pixels: when the interface adapter filled a mirror panel, there is a bus and the game is
  /// not suspended (a full-screen ad covers it), the view from Camera, mirrored, inside the panel
  /// less its frame; otherwise no inset. Call it after the adapter's Fill, before GlRenderer::Render.
  static void AddTo(RenderFrame& frame, engine::Engine& engine, const SceneRenderAdapter& adapter, int width,
                    int height, bool gameSuspended);
};

}  // namespace app
