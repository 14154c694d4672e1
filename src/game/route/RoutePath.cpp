/*
 * Flattens a polyline to the ground and answers questions about it by distance from its start. The
 * constructor fills points_, along_ (the running length at each point) and bends_ (one entry per
 * inner point), and the queries only read them. The three must stay in step, and along_ must never
 * decrease, because PointAt and CornerSpeed search it by halving.
 */
#include "game/route/RoutePath.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

RoutePath::RoutePath(const std::vector<Vec3>& points) {
  for (const Vec3& p : points) {
    Vec3 flat = Flat(p);
    // Compares with the last point kept, not the last one given, so a run of tiny steps still
    // yields a point once it adds up to 1 cm.
    if (!points_.empty() && Vec3::Distance(points_.back(), flat) < 0.01f) continue;
    along_.push_back(points_.empty() ? 0.0f : along_.back() + Vec3::Distance(points_.back(), flat));
    points_.push_back(flat);
  }
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    Vec3 in = (points_[i] - points_[i - 1]).Normalized();
    Vec3 out = (points_[i + 1] - points_[i]).Normalized();
    // The clamp stops rounding from pushing the dot product past 1, where acos gives NaN. Half of
    // both adjoining legs counts as the bend's length: legs of 10 m and 20 m give 15 m.
    bends_.push_back(
        {std::acos(std::clamp(Vec3::Dot(in, out), -1.0f, 1.0f)), 0.5f * (along_[i + 1] - along_[i - 1])});
  }
}

float RoutePath::AlongAt(std::size_t i) const {
  if (along_.empty()) return 0.0f;
  return along_[std::min(i, along_.size() - 1)];
}

Vec3 RoutePath::PointAt(float s) const {
  if (points_.empty()) return {};
  if (s <= 0.0f || points_.size() == 1) return points_.front();
  // Finds the first point beyond s: with along_ 0, 10, 30 and s = 15 that is index 2, so t is 5 /
  // 20 = 0.25 on the second segment.
  auto it = std::upper_bound(along_.begin(), along_.end(), s);
  if (it == along_.end()) return points_.back();
  std::size_t i = static_cast<std::size_t>(it - along_.begin());
  float span = along_[i] - along_[i - 1];
  float t = span > 0.0f ? (s - along_[i - 1]) / span : 0.0f;
  return Vec3::Lerp(points_[i - 1], points_[i], t);
}

RoutePath::Projection RoutePath::Project(const Vec3& p, std::size_t first, std::size_t window) const {
  Projection best;
  if (Empty()) return best;
  const Vec3 q = Flat(p);
  const std::size_t segments = points_.size() - 1;
  first = std::min(first, segments - 1);
  // The end is inclusive, so a window of 2 searches up to three segments. Capping the window first
  // keeps a huge value from overflowing the sum.
  const std::size_t last = std::min(segments - 1, first + std::min(window, segments));
  float bestDistance = 1e30f;
  for (std::size_t i = first; i <= last; ++i) {
    Vec3 a = points_[i];
    Vec3 d = points_[i + 1] - a;
    float len2 = d.LengthSquared();
    float t = len2 > 0.0f ? std::clamp(Vec3::Dot(q - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    float dist = Vec3::Distance(q, a + d * t);
    // On a tie the earlier segment wins, so a point nearest to a shared corner is reported at the
    // end of the leg before it.
    if (dist < bestDistance) {
      bestDistance = dist;
      best = {along_[i] + (along_[i + 1] - along_[i]) * t, dist, i};
    }
  }
  return best;
}

float RoutePath::CornerSpeed(float from, float to, float lateralAccel, float decel) const {
  float limit = 1e9f;
  if (points_.size() < 3) return limit;
  // along_ grows with the index: start at the first inner point not before from - 1 m.
  const auto first = std::lower_bound(along_.begin() + 1, along_.end() - 1, from - 1.0f);
  for (std::size_t i = static_cast<std::size_t>(first - along_.begin()); i + 1 < points_.size(); ++i) {
    if (along_[i] > to) break;
    const Bend& bend = bends_[i - 1];
    if (bend.turn < 1e-4f || bend.around <= 0.0f) continue;
    // The radius is length over turn: a 90° turn (1.57 rad) over 15 m gives about 9.5 m, so 2 m/s²
    // sideways allows about 4.4 m/s.
    float corner = std::sqrt(lateralAccel * bend.around / bend.turn);
    // A bend up to 1 m behind counts as 0 m ahead and so still holds the speed to its corner
    // speed.
    float ahead = std::max(along_[i] - from, 0.0f);
    limit = std::min(limit, std::sqrt(corner * corner + 2.0f * decel * ahead));
  }
  return limit;
}

engine::Vec3 RoutePath::DirectionAt(float s) const {
  // Over a few metres each side, so a point just at a corner gets the way between its two legs.
  const engine::Vec3 d = Flat(PointAt(s + 1.0f) - PointAt(s - 1.0f));
  const float length = d.Length();
  return length > 1e-4f ? d * (1.0f / length) : engine::Vec3{};
}

std::optional<RoutePath::Turn> RoutePath::NextTurn(float from, float to, float minDegrees) const {
  constexpr float kDegrees = 57.2957795f;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    if (along_[i] <= from || along_[i] > to) continue;
    const Vec3 in = (points_[i] - points_[i - 1]).Normalized();
    const Vec3 out = (points_[i + 1] - points_[i]).Normalized();
    // The signed angle from in to out: heading +z and leaving along +x gives atan2(1, 0), which is
    // +90, a right turn.
    const float degrees = std::atan2(in.z * out.x - in.x * out.z, Vec3::Dot(in, out)) * kDegrees;
    if (std::fabs(degrees) >= minDegrees) return Turn{along_[i], degrees};
  }
  return std::nullopt;
}
