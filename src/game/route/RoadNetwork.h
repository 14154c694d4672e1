#pragma once

#include <functional>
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
  /// Which way a rescued bus at a point should face: the way the level's route runs there (unit,
  /// level), or zero where no route is near. Empty (default): the way the bus faced.
  std::function<engine::Vec3(const engine::Vec3& p)> routeAhead;
  /// Below this height a bus has left the world (metres; default -5).
  float fallHeight = -5.0f;

  /// The nearest centre-line point to p (distance measured on the ground plane); none without
  /// segments.
  std::optional<Nearest> NearestTo(const engine::Vec3& p) const;
  /// The road to put a bus at p, heading as given, back on: the piece with the lowest score of its
  /// centre line's distance, plus kCrossPenalty times how far it runs across the heading (0 along,
  /// 1 square across), less kLastRoadBonus for the piece the bus was last seen driving along. So at
  /// a junction it is the road the bus was on and facing, not the cross street whose centre line
  /// happens to be nearer. None without segments.
  std::optional<Nearest> RescueRoadFor(const engine::Vec3& p, const engine::Vec3& heading) const;
  static constexpr float kCrossPenalty = 10.0f;  ///< metres
  static constexpr float kLastRoadBonus = 4.0f;  ///< metres
  /// The bus runs along a piece when the cosine between them is at least this (about 35°).
  static constexpr float kAlongRoad = 0.82f;
  /// The piece the bus was last seen on, upright and running along it; -1 before that.
  int LastRoad() const { return lastRoad_; }

  /// Adds the pieces between consecutive points of a polyline.
  void AddPolyline(const std::vector<engine::Vec3>& points, float halfWidth);

 protected:
  void OnPhysicsStep() override;

 private:
  engine::SceneObject* bus_ = nullptr;  // the player's bus in play, looked up when it changes
  int lastRoad_ = -1;
  // The piece p is nearest to and what is measured on it.
  struct OnPiece {
    engine::Vec3 point, direction;
    float distance = 0.0f;
    bool within = false;
  };
  static OnPiece Measure(const Segment& s, const engine::Vec3& p);
};
