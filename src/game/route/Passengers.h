#pragma once

#include <vector>

#include "game/route/PassengerDetails.h"

namespace engine {
class SceneObject;
}

/// The route record of a bus-stop level. Every array is indexed by stop, 0 for the first stop.
struct Passengers {
  /// Stop stations; station k + 1 is shown once stop k is handled (station 0 by the scene).
  std::vector<engine::SceneObject*> busStations;
  /// What the navigation arrow points at while stop k is the next one.
  std::vector<engine::SceneObject*> busStops;
  /// One record per stop, in route order.
  std::vector<PassengerDetails> passengers;
  /// Per stop, the point that passengers leaving the bus walk to.
  std::vector<engine::SceneObject*> busStopTargets;
  /// The finish stop: shown after the last stop, then the arrow's target.
  engine::SceneObject* finishStop = nullptr;
  /// The route to the finish, shown with it.
  engine::SceneObject* finishRoute = nullptr;
  /// Figures shown one by one, a second apart, at the finish.
  std::vector<engine::SceneObject*> finishPassengers;
};
