#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
}

/// The scene's drivable roads as straight pieces of centre line with a half width, for putting a
/// bus back on the road. It also keeps the player's bus inside the world: when the bus (the active
/// object tagged "Player") falls below fallHeight, off the end of the ground or through it, it is
/// put back on the road at once (BusRescue::Rescue).
class RoadNetwork : public engine::Component {
 public:
  /// One straight piece of road: centre line from a to b (metres, y is the road's height).
  struct Segment {
    engine::Vec3 a;
    engine::Vec3 b;
    float halfWidth = 3.5f;  ///< metres either side of the centre line
  };
  /// The nearest road to a point.
  struct Nearest {
    engine::Vec3 point;      ///< on the centre line
    engine::Vec3 direction;  ///< along the road, unit, level (a → b)
    float distance = 0.0f;   ///< from the point to the centre line, ignoring height, metres
    bool onRoad = false;     ///< the point lies within the road's half width
  };

  std::vector<Segment> segments;
  /// Below this height a bus has left the world (metres; default -5).
  float fallHeight = -5.0f;

  /// The nearest centre-line point to p (distance measured on the ground plane); none without
  /// segments.
  std::optional<Nearest> NearestTo(const engine::Vec3& p) const;
  /// Adds the pieces between consecutive points of a polyline.
  void AddPolyline(const std::vector<engine::Vec3>& points, float halfWidth);

 protected:
  void OnPhysicsStep() override;

 private:
  engine::SceneObject* bus_ = nullptr;  // the player's bus in play, looked up when it changes
};
