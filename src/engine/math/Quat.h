#pragma once

#include "engine/math/Vec3.h"

namespace engine {

/// A unit quaternion rotation.
///
/// Euler angles are in degrees. The order is z, then x, then y, about the fixed (world) axes, and
/// angles read back lie in 0..360. This is the convention all scene data in assets/ uses.
struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Quat Identity() { return {}; }
  /// Rotation of angleDegrees about axis (need not be unit length).
  static Quat AngleAxis(float angleDegrees, const Vec3& axis);
  /// Rotation from Euler angles in degrees (z, then x, then y, about fixed axes).
  static Quat FromEuler(const Vec3& degrees);
  static Quat FromEuler(float xDeg, float yDeg, float zDeg) { return FromEuler(Vec3{xDeg, yDeg, zDeg}); }
  /// The rotation whose forward (local z) points along forward and whose up is as close to up as
  /// possible. A zero forward gives the identity.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
  /// Spherical interpolation, t in 0..1, along the shorter arc.
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  /// Angle between two rotations in degrees (0..180).
  static float Angle(const Quat& a, const Quat& b);

  /// Euler angles in degrees, each in 0..360.
  Vec3 ToEuler() const;
  // In the header: the scene's transforms compose and rotate in every hook of every frame.
  Quat operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  Vec3 Rotate(const Vec3& v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const;
};

}  // namespace engine
