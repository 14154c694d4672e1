#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace engine {

/// Draws one simple shape at its object's transform.
class ShapeRenderer : public Component {
 public:
  /// The shapes the renderer draws; all are unit-sized and centred, scaled by size.
  enum class Shape {
    kBox,       ///< 1 × 1 × 1 cube
    kCylinder,  ///< diameter 1, height 1, axis y
    kPlane,     ///< 1 × 1 in x and z, facing +y
    kSphere,    ///< diameter 1
  };

  ShapeRenderer(Shape shape, Vec3 size, std::shared_ptr<Material> material, Vec3 offset = {})
      : shape_(shape), size_(size), offset_(offset), material_(std::move(material)) {}

  Shape GetShape() const { return shape_; }
  /// Size in local units, before the object's scale.
  const Vec3& Size() const { return size_; }
  /// Centre in the object's local space.
  const Vec3& Offset() const { return offset_; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// Casts a shadow at the highest quality (default true).
  bool castsShadow = true;

 private:
  Shape shape_;
  Vec3 size_;
  Vec3 offset_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
