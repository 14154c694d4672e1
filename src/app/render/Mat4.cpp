/*
 * Builds and combines the 4x4 transforms for placing, viewing, projecting and flattening geometry.
 * Matrices act on column vectors, so a * b applies b first and translation sits in the last
 * column. A new matrix starts as the identity, and most builders write just the elements that
 * differ from it. Angles come in as degrees and are converted once per trigonometric call.
 */
#include "app/render/Mat4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {
float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}
}  // namespace

Mat4 Mat4::Translation(Vec3f t) {
  Mat4 r;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3f s) {
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

Mat4 Mat4::RotationY(float degrees) {
  const float c = std::cos(Radians(degrees));
  const float s = std::sin(Radians(degrees));
  Mat4 r;
  // At 90 degrees the point (1, 0, 0) goes to (0, 0, -1).
  r.At(0, 0) = c;
  r.At(0, 2) = s;
  r.At(2, 0) = -s;
  r.At(2, 2) = c;
  return r;
}

Mat4 Mat4::RotationX(float degrees) {
  const float c = std::cos(Radians(degrees));
  const float s = std::sin(Radians(degrees));
  Mat4 r;
  // At 90 degrees +Y turns to +Z.
  r.At(1, 1) = c;
  r.At(1, 2) = -s;
  r.At(2, 1) = s;
  r.At(2, 2) = c;
  return r;
}

Mat4 Mat4::RotationZ(float degrees) {
  const float c = std::cos(Radians(degrees));
  const float s = std::sin(Radians(degrees));
  Mat4 r;
  // At 90 degrees +X turns to +Y.
  r.At(0, 0) = c;
  r.At(0, 1) = -s;
  r.At(1, 0) = s;
  r.At(1, 1) = c;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(Radians(fovYDeg) * 0.5f);
  Mat4 r;
  // The identity's 1 in the bottom right corner has to go, or w would be 1 - z instead of -z.
  r.m.fill(0.0f);
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // With planes at 1 and 100, z = -1 gives -1 / 1 = -1 and z = -100 gives 100 / 100 = 1 after the
  // divide by w. The planes must differ and both be positive.
  r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  r.At(3, 2) = -1.0f;
  return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 r;
  // Scales the range to a width of 2, and the last column then centres it: for 0..800, x = 0 maps
  // to -1 and 800 to 1. The two bounds of each pair must differ.
  r.At(0, 0) = 2.0f / (right - left);
  r.At(1, 1) = 2.0f / (top - bottom);
  r.At(2, 2) = -2.0f / (farPlane - nearPlane);
  r.At(0, 3) = -(right + left) / (right - left);
  r.At(1, 3) = -(top + bottom) / (top - bottom);
  r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Mat4 Mat4::LookAt(Vec3f eye, Vec3f target, Vec3f up) {
  const Vec3f f = Normalize(target - eye);
  // The up vector must not be parallel to the view direction, because the cross product would be
  // zero and the view would lose its side and up axes.
  const Vec3f s = Normalize(Cross(f, up));
  // Already of unit length, since s and f are perpendicular unit vectors.
  const Vec3f u = Cross(s, f);
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(0, 1) = s.y;
  r.At(0, 2) = s.z;
  r.At(1, 0) = u.x;
  r.At(1, 1) = u.y;
  r.At(1, 2) = u.z;
  // The camera looks down its own -Z, so the third row is the reversed view direction.
  r.At(2, 0) = -f.x;
  r.At(2, 1) = -f.y;
  r.At(2, 2) = -f.z;
  r.At(0, 3) = -Dot(s, eye);
  r.At(1, 3) = -Dot(u, eye);
  r.At(2, 3) = Dot(f, eye);
  return r;
}

Mat4 Mat4::PlanarShadow(Vec3f lightDir, float planeY) {
  // Each point p moves along lightDir until y == planeY: p' = p - lightDir * (p.y - planeY) / lightDir.y.
  // A sun at or below the horizon casts no usable shadow; clamp so the matrix stays finite.
  const float ly = std::min(lightDir.y, -0.05f);
  Mat4 r;
  // With light (1, -2, 0) and the plane at 0, a point at height 4 shifts by 0.5 * 4 = 2 along x.
  r.At(0, 1) = -lightDir.x / ly;
  r.At(0, 3) = lightDir.x / ly * planeY;
  // Drops the point's own height, so the next element alone sets y to planeY.
  r.At(1, 1) = 0.0f;
  r.At(1, 3) = planeY;
  r.At(2, 1) = -lightDir.z / ly;
  r.At(2, 3) = lightDir.z / ly * planeY;
  return r;
}

Vec3f Mat4::TransformPoint(Vec3f p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A w near zero leaves the coordinates undivided instead of producing infinities.
  const float inv = std::abs(w) > 1e-12f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
      r.At(row, col) = sum;
    }
  }
  return r;
}

Vec3f Normalize(Vec3f v) {
  const float len = std::sqrt(Dot(v, v));
  // A vector of almost no length becomes zero, so callers get no NaN but cannot count on a unit
  // result.
  return len > 1e-12f ? v * (1.0f / len) : Vec3f{0.0f, 0.0f, 0.0f};
}

Vec3f Cross(Vec3f a, Vec3f b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Vec3f a, Vec3f b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace app
