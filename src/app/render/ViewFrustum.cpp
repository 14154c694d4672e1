#include "app/render/ViewFrustum.h"

#include <cmath>

namespace app {

ViewFrustum ViewFrustum::FromViewProj(const Mat4& m) {
  // Each clip plane is row 3 plus or minus row 0, 1 or 2 of the matrix.
  ViewFrustum f;
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    Plane p{m.At(3, 0) + sign * m.At(row, 0), m.At(3, 1) + sign * m.At(row, 1),
            m.At(3, 2) + sign * m.At(row, 2), m.At(3, 3) + sign * m.At(row, 3)};
    const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (len > 1e-12f) {
      p = {p.a / len, p.b / len, p.c / len, p.d / len};
    } else {
      p = {0, 0, 0, 1};  // degenerate: keeps everything
    }
    f.planes_[static_cast<std::size_t>(i)] = p;
  }
  return f;
}

bool ViewFrustum::MayShow(const Mat4& w) const {
  // The cube's corners are the centre plus or minus half of each of the three columns, so the corner
  // farthest along a plane's normal is half the sum of the columns' projections on it away from the
  // centre: the box's exact reach, far less than a sphere round it for a long, flat city cell.
  const float x = w.At(0, 3), y = w.At(1, 3), z = w.At(2, 3);
  for (const Plane& p : planes_) {
    float reach = 0.0f;
    for (int c = 0; c < 3; ++c) reach += std::fabs(p.a * w.At(0, c) + p.b * w.At(1, c) + p.c * w.At(2, c));
    reach *= 0.5f;
    // A little slack against rounding: a shape touching the edge is always kept.
    const float slack = reach * 1e-3f + 1e-3f;
    if (p.a * x + p.b * y + p.c * z + p.d < -(reach + slack)) return false;
  }
  return true;
}

}  // namespace app
