#pragma once

#include <cmath>

namespace engine {

/// A 3D vector in world units (metres). y is up; an object's forward axis is its local z.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vec3{};
  }

  static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  /// Where along the segment a → b (0 at a, 1 at b) lies its point nearest p, measured on the
  /// ground plane (x and z; heights are ignored); 0 for a segment of no length.
  static constexpr float GroundSegmentParameter(const Vec3& p, const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    if (!(length2 > 0.0f)) return 0.0f;
    const float t = ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  }
  /// Distance from p to the segment a → b on the ground plane (metres).
  static float GroundDistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 on = Lerp(a, b, GroundSegmentParameter(p, a, b));
    return std::hypot(p.x - on.x, p.z - on.z);
  }
  /// Moves current toward target by at most maxStep, stopping exactly at target.
  static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    Vec3 d = target - current;
    float dist = d.Length();
    if (dist <= maxStep || dist < 1e-9f) return target;
    return current + d / dist * maxStep;
  }

  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
  return v * s;
}

/// A 2D vector; used by the interface layout (anchors 0..1, offsets in pixels).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace engine
