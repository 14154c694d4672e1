#include "game/route/RoadNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusRescue.h"

std::optional<RoadNetwork::Nearest> RoadNetwork::NearestTo(const engine::Vec3& p) const {
  std::optional<Nearest> best;
  // A point on any piece is on the road, even when the nearest centre line is another's.
  bool onAnyPiece = false;
  for (const Segment& s : segments) {
    engine::Vec3 d = s.b - s.a;
    d.y = 0.0f;
    const float length2 = d.LengthSquared();
    float t = 0.0f;
    if (length2 > 1e-6f) t = std::clamp(((p.x - s.a.x) * d.x + (p.z - s.a.z) * d.z) / length2, 0.0f, 1.0f);
    const engine::Vec3 on = s.a + (s.b - s.a) * t;
    const float dx = p.x - on.x, dz = p.z - on.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (length2 > 1e-6f && distance <= s.halfWidth) onAnyPiece = true;
    if (!best || distance < best->distance) {
      const engine::Vec3 dir = length2 > 1e-6f ? d * (1.0f / std::sqrt(length2)) : engine::Vec3::Forward();
      best = Nearest{on, dir, distance, distance <= s.halfWidth};
    }
  }
  if (best && onAnyPiece) best->onRoad = true;
  return best;
}

void RoadNetwork::AddPolyline(const std::vector<engine::Vec3>& points, float halfWidth) {
  for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i], halfWidth});
}

void RoadNetwork::OnPhysicsStep() {
  // Tag lookups walk the hierarchy: look the bus up again only when the one kept is not in play.
  if (bus_ == nullptr || !bus_->ActiveInHierarchy()) bus_ = GetEngine().FindWithTag("Player");
  if (bus_ == nullptr || bus_->Position().y >= fallHeight) return;
  if (auto* car = bus_->GetComponent<engine::VehicleController>()) BusRescue::Rescue(*car, *this);
}
