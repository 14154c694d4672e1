#include "game/route/BusRescue.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/RoadNetwork.h"

void BusRescue::Reset(engine::Engine& engine, engine::VehicleController& car) {
  const RoadNetwork* roads = engine.FindComponent<RoadNetwork>();
  if (roads != nullptr && NeedsRescue(car, *roads)) {
    Rescue(car, *roads);
  } else {
    car.ResetVehicle();
  }
}

bool BusRescue::NeedsRescue(const engine::VehicleController& car, const RoadNetwork& roads) {
  const engine::SceneObject& bus = car.Object();
  const engine::Vec3 up = bus.Rotation().Rotate(engine::Vec3::Up());
  if (up.y < std::cos(kUpsideDownDegrees * 3.14159265f / 180.0f)) return true;
  if (car.Stuck()) return true;
  const auto nearest = roads.NearestTo(bus.Position());
  return nearest && !nearest->onRoad;
}

void BusRescue::Rescue(engine::VehicleController& car, const RoadNetwork& roads) {
  const engine::SceneObject& bus = car.Object();
  engine::Vec3 heading = bus.Forward();
  heading.y = 0.0f;
  // On a level's route the bus goes back facing on along it, toward its next stop, however it
  // ended up turned (spun round at a corner, it would otherwise set off the wrong way).
  if (roads.routeAhead) {
    const engine::Vec3 way = roads.routeAhead(bus.Position());
    if (way.LengthSquared() > 0.5f) heading = way;
  }
  const auto nearest = roads.RescueRoadFor(bus.Position(), heading);
  if (!nearest) return;
  engine::Vec3 along = nearest->direction;
  if (engine::Vec3::Dot(heading, along) < 0.0f) along = along * -1.0f;
  const float yaw = std::atan2(along.x, along.z) * 180.0f / 3.14159265f;
  car.PlaceAt(nearest->point + engine::Vec3{0.0f, kSetDownHeight, 0.0f},
              engine::Quat::AngleAxis(yaw, engine::Vec3::Up()));
}
