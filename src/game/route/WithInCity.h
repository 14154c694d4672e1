#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "game/route/Passengers.h"

/// The configuration of one bus-stop level, on the level's object in "NewCityLevel". Exactly one is
/// active while a level runs (the level list activates one level object).
class WithInCity : public engine::Component {
 public:
  /// The level's countdown, seconds.
  float Timer = 0.0f;
  /// The route record.
  Passengers passengers;
  /// Passenger stops before the finish, at most 7.
  int busStopsInLevel = 0;
  /// Walking speed of passengers who leave the bus, metres per second.
  float speed = 1.0f;
  /// The way the route is meant to be driven, from the spawn to the finish (metres, on the road),
  /// for the halt cue's distances; empty: the cue measures in straight lines.
  std::vector<engine::Vec3> drivePath;
};
