#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

// Shapes within this of only touching are apart (metres). A collider resting flush on another (the
// bus's sensor on the ground as it stands still) touches it, and rounding must not make that an
// overlap on one step and none on the next; Bullet's narrow phase puts such contacts at a distance
// of exactly zero, which does not count either.
constexpr btScalar kTouch = 1e-5f;

// Separating-axis test of two oriented boxes: the three face normals of each and the nine cross
// products of their edges. Half extents ha, hb in metres.
bool BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb) {
  const btMatrix3x3& basisA = ta.getBasis();
  // b's axes and centre in a's frame.
  const btMatrix3x3 r = basisA.transposeTimes(tb.getBasis());
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * basisA;
  btScalar abs[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = std::fabs(r[i][j]);

  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2];
    if (std::fabs(t[i]) >= ha[i] + rb - kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j];
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(d) >= ra + hb[j] - kTouch) return false;
  }
  // A little added to the edge axes' terms keeps near-parallel edges, whose cross product is almost
  // zero, from showing a false gap through rounding (the face axes above have settled those pairs).
  constexpr btScalar kParallel = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] += kParallel;
  // Axis a_i x b_j: i1, i2 are the other two axes of a, j1, j2 those of b.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
      const btScalar rb = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
      const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      // The axis is as long as the sine between the two edges, so the touching band along it is
      // kTouch times that (at most kTouch: the root is needed only within kTouch of the reach).
      const btScalar gap = std::fabs(d) - (ra + rb);
      if (gap < -kTouch) continue;
      if (gap >= -kTouch * std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]))) return false;
    }
  }
  return true;
}

// As Bullet meets a ball with a box: the box is its inner box (half extents without the margin)
// grown by the margin all round, so its edges and corners are rounded by the margin.
bool SphereBoxOverlap(const btVector3& centre, btScalar radius, const btTransform& pose,
                      const btBoxShape& box) {
  const btVector3 local = pose.invXform(centre);
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  btVector3 outside(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    if (local[i] > half[i]) outside[i] = local[i] - half[i];
    if (local[i] < -half[i]) outside[i] = local[i] + half[i];
  }
  const btScalar reach = radius + box.getMargin() - kTouch;
  return outside.length2() < reach * reach;
}

}  // namespace

Overlap ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                      const btTransform& tb) {
  const int kindA = a.getShapeType();
  const int kindB = b.getShapeType();
  const bool boxA = kindA == BOX_SHAPE_PROXYTYPE, boxB = kindB == BOX_SHAPE_PROXYTYPE;
  const bool ballA = kindA == SPHERE_SHAPE_PROXYTYPE, ballB = kindB == SPHERE_SHAPE_PROXYTYPE;
  if (!(boxA || ballA) || !(boxB || ballB)) return Overlap::kUnsupported;
  auto result = [](bool overlap) { return overlap ? Overlap::kOverlapping : Overlap::kApart; };
  if (boxA && boxB) {
    return result(BoxesOverlap(ta, static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), tb,
                               static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin()));
  }
  if (ballA && ballB) {
    const btScalar reach = static_cast<const btSphereShape&>(a).getRadius() +
                           static_cast<const btSphereShape&>(b).getRadius() - kTouch;
    return result(ta.getOrigin().distance2(tb.getOrigin()) < reach * reach);
  }
  if (ballA) {
    return result(SphereBoxOverlap(ta.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(), tb,
                                   static_cast<const btBoxShape&>(b)));
  }
  return result(SphereBoxOverlap(tb.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(), ta,
                                 static_cast<const btBoxShape&>(a)));
}

}  // namespace engine::bullet
