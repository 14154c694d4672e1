#pragma once

#include <array>

#include "app/render/Mat4.h"

namespace app {

/// The six planes of a camera's view volume, to skip shapes that cannot reach the screen.
///
/// The test is conservative: a shape is dropped only when the box holding all of it lies wholly
/// outside one plane, so no pixel the shape would have drawn is lost.
class ViewFrustum {
 public:
  /// Planes of the clip volume of viewProj (OpenGL clip space).
  static ViewFrustum FromViewProj(const Mat4& viewProj);

  /// False when the unit shape (inside the cube -0.5..0.5) placed by the affine world matrix lies
  /// wholly outside the view volume.
  bool MayShow(const Mat4& world) const;

 private:
  struct Plane {
    float a = 0, b = 0, c = 0, d = 0;  ///< inside where a x + b y + c z + d >= 0; (a, b, c) unit
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace app
