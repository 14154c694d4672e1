// libFuzzer target for the bus-stop level loader: any text, and every level it accepts must be one
// the game can play without numbers turning into infinity or NaN on the way (the countdown's
// minutes and seconds, the autopilot's distances to its marks).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/route/RoutePath.h"
#include "scenes/WithinCityLevelData.h"

namespace {

using Data = WithinCityLevelData;

void Require(bool ok) {
  if (!ok) std::abort();
}

void RequireInCity(const engine::Vec3& p) {
  Require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  Require(std::fabs(p.x) <= Data::kMaxCoordinate && std::fabs(p.z) <= Data::kMaxCoordinate);
}

void RequireHeading(float h) {
  Require(std::isfinite(h) && std::fabs(h) <= Data::kMaxHeading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::vector<std::string> errors;
  const auto data = Data::Parse(text, "fuzz.json", errors);
  if (!data) {
    Require(!errors.empty());
    return 0;
  }
  Require(data->levels.size() + data->rejected.size() == static_cast<std::size_t>(data->listed));
  for (const auto& [number, faults] : data->rejected) Require(!faults.empty() && number >= 1);
  for (const Data::Level& level : data->levels) {
    Require(level.Timer > 0.0f && level.Timer <= Data::kMaxTimer);
    // The countdown's texts: whole minutes and seconds stay small numbers.
    Require(std::floor(level.Timer / 60.0f) <= 60.0f);
    Require(level.walkingSpeed > 0.0f && level.walkingSpeed <= Data::kMaxWalkingSpeed);
    Require(level.busStopsInLevel == static_cast<int>(level.stops.size()));
    Require(level.stops.size() >= 1 && level.stops.size() <= static_cast<std::size_t>(Data::kMaxStops));
    RequireInCity(level.spawn);
    RequireHeading(level.spawnHeading);
    Require(level.path.size() >= 2);
    for (const auto& p : level.path) RequireInCity(p);
    const RoutePath path(level.path);
    auto onPath = [&](const engine::Vec3& mark) {
      RequireInCity(mark);
      const RoutePath::Projection p = path.Project(mark);
      Require(std::isfinite(p.along) && std::isfinite(p.offset));
      Require(p.offset <= Data::kMarkTolerance + 1e-3f);
    };
    for (const auto& stop : level.stops) {
      Require(stop.frontDoor >= 0 && stop.frontDoor <= Data::kMaxFrontDoor);
      Require(stop.busTargets.size() == static_cast<std::size_t>(Data::kBuses));
      RequireHeading(stop.heading);
      for (const auto& t : stop.busTargets) RequireInCity(t);
      RequireInCity(stop.rightBay);
      RequireInCity(stop.wrongBay);
      RequireInCity(stop.dropTarget);
      onPath(stop.mark);
    }
    RequireHeading(level.finish.heading);
    RequireInCity(level.finish.position);
    onPath(level.finish.mark);
  }
  return 0;
}
