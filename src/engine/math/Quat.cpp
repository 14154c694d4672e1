#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // fmod can hand back 360 after rounding a tiny negative; keep the promised range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

Quat Quat::AngleAxis(float angleDegrees, const Vec3& axis) {
  Vec3 n = axis.Normalized();
  float half = angleDegrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quat{std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::FromEuler(const Vec3& d) {
  // Fixed axes z, then x, then y: the composed rotation is Ry * Rx * Rz.
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Vec3 Quat::ToEuler() const {
  // Inverse of Ry * Rx * Rz, in double so angles near the poles keep their precision.
  const double W = w, X = x, Y = y, Z = z;
  double m12 = 2.0 * (Y * Z - W * X);
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex = std::asin(sx);
  double ey;
  double ez;
  if (std::fabs(sx) < 0.999999) {
    ey = std::atan2(2.0 * (X * Z + W * Y), 1.0 - 2.0 * (X * X + Y * Y));
    ez = std::atan2(2.0 * (X * Y + W * Z), 1.0 - 2.0 * (X * X + Z * Z));
  } else {
    // Gimbal lock: fold the whole turn into y.
    ey = std::atan2(-2.0 * (X * Z - W * Y), 1.0 - 2.0 * (Y * Y + Z * Z));
    ez = 0.0;
  }
  constexpr double kToDeg = 180.0 / std::numbers::pi;
  return {Wrap360(static_cast<float>(ex * kToDeg)), Wrap360(static_cast<float>(ey * kToDeg)),
          Wrap360(static_cast<float>(ez * kToDeg))};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(w * w + x * x + y * y + z * z);
  if (l < 1e-12f) return Identity();
  return {w / l, x / l, y / l, z / l};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.Normalized();
  if (f.LengthSquared() < 1e-12f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.LengthSquared() < 1e-12f) {
    // forward parallel to up: any right axis will do.
    r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    if (r.LengthSquared() < 1e-12f) r = Vec3::Right();
  }
  Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
  }
  return q.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b0, float t) {
  Quat b = b0;
  float cosom = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (cosom < 0.0f) {
    cosom = -cosom;
    b = {-b.w, -b.x, -b.y, -b.z};
  }
  float k0;
  float k1;
  if (cosom > 0.9995f) {
    k0 = 1.0f - t;
    k1 = t;
  } else {
    float omega = std::acos(cosom);
    float so = std::sin(omega);
    k0 = std::sin((1.0f - t) * omega) / so;
    k1 = std::sin(t * omega) / so;
  }
  return Quat{a.w * k0 + b.w * k1, a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1}
      .Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos of a dot does not.
  Quat d = a.Inverse() * b;
  double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / std::numbers::pi);
}

}  // namespace engine
