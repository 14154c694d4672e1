#pragma once

#include <optional>

#include "app/render/RenderFrame.h"
#include "app/scene/SceneUiAdapter.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace app {

/// Fills a RenderFrame from the engine every frame: the shapes of every enabled ShapeRenderer on an
/// active object, the view of the enabled, active camera with the highest depth (the first of equal
/// ones), the scene's Light and the camera's sky, and the interface (see SceneUiAdapter).
///
/// Textures are looked up by name (material textures and image pictures); -1 draws plain colour.
/// Without any camera the frame keeps the RenderFrame's default view and the sky is drawn alone.
class SceneRenderAdapter {
 public:
  using TextureLookup = SceneUiAdapter::TextureLookup;

  explicit SceneRenderAdapter(TextureLookup textures = {}) : textures_(std::move(textures)) {}

  /// Clears frame and fills it for a window of width x height pixels (sets frame.uiScale).
  void Fill(engine::Engine& engine, RenderFrame& frame, int windowWidth, int windowHeight);

  /// The button behind a clickable id of the last Fill; null for other ids. See SceneUiAdapter.
  engine::Button* ButtonAt(int id) const { return ui_.ButtonAt(id); }
  const SceneUiAdapter& Ui() const { return ui_; }
  /// See SceneUiAdapter::SetReservedEdges.
  void SetReservedEdges(float bottom, float top) { ui_.SetReservedEdges(bottom, top); }
  /// See SceneUiAdapter::SetSafeSides.
  void SetSafeSides(float left, float right) { ui_.SetSafeSides(left, right); }

  /// The camera the scene is seen through, or null.
  static const engine::Camera* ViewCamera(engine::Engine& engine);
  /// The interface is laid out for 1280 x 720 reference pixels and scaled by the smaller of the two
  /// ratios, so it always fits the window.
  static float UiScaleFor(int windowWidth, int windowHeight);
  /// What the renderer weighs before it shows the last frame's world in this one (see
  /// PictureReuse): the active scene and whether game time is stopped (paused), with what only the
  /// game loop knows: a full-screen ad covers the game (suspended), or this frame must show its own
  /// world (fresh: the last frame was not drawn, or this one is saved as a screenshot).
  static FrameContinuity ContinuityOf(engine::Engine& engine, bool suspended, bool fresh);

  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

 private:
  void AddMeshes(engine::Engine& engine, RenderFrame& frame) const;
  static void AddCamera(engine::Engine& engine, RenderFrame& frame);
  static void AddLight(engine::Engine& engine, RenderFrame& frame);

  TextureLookup textures_;
  SceneUiAdapter ui_;
};

}  // namespace app
