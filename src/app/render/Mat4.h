#pragma once

#include <array>

namespace app {

/// A point or direction in world units (metres). Y is up.
struct Vec3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

/// A 4x4 float matrix stored column-major, the order OpenGL reads uniforms in: element (row r,
/// column c) is m[c * 4 + r]. Default: identity.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float At(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

  static Mat4 Identity() { return Mat4{}; }
  static Mat4 Translation(Vec3f t);
  static Mat4 Scale(Vec3f s);
  /// Rotation about the Y axis; angle in degrees, counter-clockwise seen from above.
  static Mat4 RotationY(float degrees);
  /// Rotation about the X axis; angle in degrees.
  static Mat4 RotationX(float degrees);
  /// Rotation about the Z axis; angle in degrees.
  static Mat4 RotationZ(float degrees);
  /// Right-handed perspective projection (OpenGL clip space, depth -1..1). fovYDeg in degrees.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
  /// Right-handed orthographic projection of the box left..right, bottom..top, -nearPlane..-farPlane
  /// (OpenGL clip space, depth -1..1).
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  /// View matrix looking from eye toward target with the given up vector.
  static Mat4 LookAt(Vec3f eye, Vec3f target, Vec3f up);
  /// Projects geometry onto the plane y = planeY along the light direction (pointing from the sun
  /// toward the scene); used for flat ground shadows.
  static Mat4 PlanarShadow(Vec3f lightDir, float planeY);

  /// Transforms a point (w = 1) and divides by w.
  Vec3f TransformPoint(Vec3f p) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

Vec3f Normalize(Vec3f v);
Vec3f Cross(Vec3f a, Vec3f b);
float Dot(Vec3f a, Vec3f b);
inline Vec3f operator-(Vec3f a, Vec3f b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3f operator+(Vec3f a, Vec3f b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3f operator*(Vec3f a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}

}  // namespace app
