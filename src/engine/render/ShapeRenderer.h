#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws one simple shape, or a mesh of any shape (see MeshKit), at its object's transform.
class ShapeRenderer : public Component {
 public:
  /// The shapes the renderer draws; all are unit-sized and centred, scaled by size.
  enum class Shape {
    kBox,       ///< 1 × 1 × 1 cube
    kCylinder,  ///< diameter 1, height 1, axis y
    kPlane,     ///< 1 × 1 in x and z, facing +y
    kSphere,    ///< diameter 1
    kMesh,      ///< the renderer's mesh, in its own units, scaled by size
  };

  ShapeRenderer(Shape shape, Vec3 size, std::shared_ptr<Material> material, Vec3 offset = {})
      : shape_(shape), size_(size), offset_(offset), material_(std::move(material)) {}

  /// Draws mesh (shared, not copied; null draws nothing) scaled by size (default 1 on each axis)
  /// and moved by offset in the object's local space.
  ShapeRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, Vec3 offset = {},
                Vec3 size = {1, 1, 1})
      : shape_(Shape::kMesh),
        size_(size),
        offset_(offset),
        material_(std::move(material)),
        mesh_(std::move(mesh)) {}

  Shape GetShape() const { return shape_; }
  /// Size in local units, before the object's scale.
  const Vec3& Size() const { return size_; }
  /// Centre in the object's local space.
  const Vec3& Offset() const { return offset_; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// The mesh of a kMesh renderer (null for the simple shapes).
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  /// Casts a shadow at the highest quality (default true).
  bool castsShadow = true;
  /// Never moves while shown (streets, buildings, parked cars): the renderer may keep its shadow
  /// from frame to frame (default false).
  bool staticGeometry = false;
  /// A soft dark patch on the ground (a contact shadow under a car, a tree, a person): drawn only
  /// at the medium quality, where there is no shadow map (default false).
  bool contactShadow = false;
  /// Distance levels of detail: drawn only while the camera is at least hideWithin and at most
  /// drawDistance metres from the shape (0: no limit; defaults 0 and 0).
  float hideWithin = 0.0f;
  float drawDistance = 0.0f;
  /// Drawn in the main view only, not in a second view of the frame such as a rear mirror: marks
  /// that point the way ahead and read as faults when seen from behind (default false).
  bool mainViewOnly = false;

 private:
  Shape shape_;
  Vec3 size_;
  Vec3 offset_;
  std::shared_ptr<Material> material_;
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
