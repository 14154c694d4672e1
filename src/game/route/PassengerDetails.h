#pragma once

#include <vector>

namespace engine {
class SceneObject;
}

/// One stop of a bus-stop route. Filled when the level scene is built; object pointers belong to
/// that scene.
struct PassengerDetails {
  /// Passengers who board here; added to the running count.
  int noOfPassengerAtStop = 0;
  /// The route leading to this stop: shown once the previous stop is handled, hidden on arrival.
  engine::SceneObject* route = nullptr;
  /// Cash earned here; added to the running cash.
  int cashMoney = 0;
  /// The figures waiting at the stop; each carries a PickPassengers walker, disabled until the halt.
  std::vector<engine::SceneObject*> busStopPassengers;
  /// Passengers who leave by the front door, 0..4 (one per second; see DropPassengers).
  int noOfPassengerAtFrontDoor = 0;
  /// Replaced at level start by the bus's own door figures, then hidden.
  std::vector<engine::SceneObject*> frontDoorPassengers;
  std::vector<engine::SceneObject*> backDoorPassengers;
};
