#pragma once

namespace engine {
class Camera;
class Engine;
}  // namespace engine

/// The camera the scene is seen through, as the renderer picks it: of the enabled cameras on
/// active objects, the one with the highest depth.
class ViewCamera {
 public:
  /// Null when no camera is enabled.
  static const engine::Camera* Of(engine::Engine& engine);
};
