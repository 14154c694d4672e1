#pragma once

#include "app/render/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace app {

/// Converts the engine's world into the renderer's. The engine's objects look along +z with +x on
/// their right (a left-handed frame, as the level data is authored); the renderer is right-handed
/// and its camera looks down -z. Mirroring z maps one onto the other: what lies to an object's
/// right in the engine is drawn to the right on screen.
class EngineSpace {
 public:
  /// A point or direction in engine space (metres) in renderer space.
  static Vec3f Point(const engine::Vec3& p) { return {p.x, p.y, -p.z}; }

  /// Model matrix of a unit shape placed by an engine transform: position, rotation, scale, then
  /// the shape's offset and size in the scaled local space. The unit shapes are symmetric in z, so
  /// the z mirror on both sides keeps their triangles' winding.
  static Mat4 ShapeWorld(const engine::Vec3& position, const engine::Quat& rotation,
                         const engine::Vec3& scale, const engine::Vec3& offset, const engine::Vec3& size);

  /// World-to-camera matrix for a camera object at position with rotation (looking along its +z).
  static Mat4 View(const engine::Vec3& position, const engine::Quat& rotation);

  /// The rotation as a matrix in engine space.
  static Mat4 Rotation(const engine::Quat& rotation);
};

}  // namespace app
