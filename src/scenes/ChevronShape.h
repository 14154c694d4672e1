#pragma once

#include <memory>

#include "engine/math/Vec3.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

/// A chevron pointing along its parent's forward axis (+z): two barbs meeting at a right angle at
/// the tip. Used for the route markers on the road and the head of the navigation arrow.
class ChevronShape {
 public:
  /// Adds the barbs "ChevronLeft" and "ChevronRight" under parent, the tip at tipZ (local metres).
  /// barbSize is each barb's width, height and length (metres). mainViewOnly: left out of the
  /// rear mirror (see engine::ShapeRenderer::mainViewOnly).
  static void Add(engine::SceneObject& parent, const std::shared_ptr<engine::Material>& paint,
                  const engine::Vec3& barbSize, float tipZ, bool castsShadow = true,
                  bool mainViewOnly = false);
};
