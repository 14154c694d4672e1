#include "game/route/RoadNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusRescue.h"

RoadNetwork::OnPiece RoadNetwork::Measure(const Segment& s, const engine::Vec3& p) {
  engine::Vec3 d = s.b - s.a;
  d.y = 0.0f;
  const float length2 = d.LengthSquared();
  const engine::Vec3 on = engine::Vec3::Lerp(s.a, s.b, engine::Vec3::GroundSegmentParameter(p, s.a, s.b));
  const float dx = p.x - on.x, dz = p.z - on.z;
  const float distance = std::sqrt(dx * dx + dz * dz);
  const engine::Vec3 dir = length2 > 1e-6f ? d * (1.0f / std::sqrt(length2)) : engine::Vec3::Forward();
  return {on, dir, distance, length2 > 1e-6f && distance <= s.halfWidth};
}

std::optional<RoadNetwork::Nearest> RoadNetwork::NearestTo(const engine::Vec3& p) const {
  std::optional<Nearest> best;
  // A point on any piece is on the road, even when the nearest centre line is another's.
  bool onAnyPiece = false;
  for (const Segment& s : segments) {
    const OnPiece m = Measure(s, p);
    onAnyPiece = onAnyPiece || m.within;
    if (!best || m.distance < best->distance)
      best = Nearest{m.point, m.direction, m.distance, m.distance <= s.halfWidth};
  }
  if (best && onAnyPiece) best->onRoad = true;
  return best;
}

std::optional<RoadNetwork::Nearest> RoadNetwork::RescueRoadFor(const engine::Vec3& p,
                                                               const engine::Vec3& heading) const {
  engine::Vec3 h{heading.x, 0.0f, heading.z};
  const float hl = h.Length();
  h = hl > 1e-4f ? h * (1.0f / hl) : engine::Vec3{};
  std::optional<Nearest> best;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const OnPiece m = Measure(segments[i], p);
    const float along = std::fabs(engine::Vec3::Dot(h, m.direction));
    float score = m.distance + kCrossPenalty * (1.0f - along);
    if (static_cast<int>(i) == lastRoad_) score -= kLastRoadBonus;
    if (!best || score < bestScore) {
      best = Nearest{m.point, m.direction, m.distance, m.within};
      bestScore = score;
    }
  }
  return best;
}

void RoadNetwork::AddPolyline(const std::vector<engine::Vec3>& points, float halfWidth) {
  for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i], halfWidth});
}

void RoadNetwork::OnPhysicsStep() {
  // Tag lookups walk the hierarchy: look the bus up again only when the one kept is not in play.
  if (bus_ == nullptr || !bus_->ActiveInHierarchy()) bus_ = GetEngine().FindWithTag("Player");
  if (bus_ == nullptr) return;
  if (bus_->Position().y < fallHeight) {
    if (auto* car = bus_->GetComponent<engine::VehicleController>()) BusRescue::Rescue(*car, *this);
    return;
  }
  // Remember the road the bus drives along, upright: the one a rescue prefers.
  const engine::Vec3 forward = bus_->Forward();
  if (bus_->Rotation().Rotate(engine::Vec3::Up()).y < 0.9f) return;
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  if (flat < 1e-3f) return;
  float nearest = 0.0f;
  int found = -1;
  const engine::Vec3 at = bus_->Position();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // Outside a piece's bounds widened by its half width, the bus cannot be within it: the
    // comparisons spare the square roots for the few pieces near the bus.
    const Segment& s = segments[i];
    if (at.x < std::min(s.a.x, s.b.x) - s.halfWidth || at.x > std::max(s.a.x, s.b.x) + s.halfWidth ||
        at.z < std::min(s.a.z, s.b.z) - s.halfWidth || at.z > std::max(s.a.z, s.b.z) + s.halfWidth) {
      continue;
    }
    const OnPiece m = Measure(s, at);
    const float along = std::fabs(forward.x * m.direction.x + forward.z * m.direction.z) / flat;
    if (!m.within || along < kAlongRoad) continue;
    if (found < 0 || m.distance < nearest) {
      found = static_cast<int>(i);
      nearest = m.distance;
    }
  }
  if (found >= 0) lastRoad_ = found;
}
