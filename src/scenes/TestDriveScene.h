#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class Scene;
class SceneCatalogue;
}  // namespace engine

/// A proving ground for the bus: grass and a concrete test pad with a skid circle, cones, a bus
/// garage, a control building, lamps and a fence with trees round it (static bodies, drawn as
/// merged meshes), the player's bus with all its parts, and two levels,
/// each with its own spawn point, road and stop: a straight one and one with a 25 m right-hand bend.
/// Each stop volume ("BusStop1", tagged "PassengerStop") covers two bays side by side; the ray
/// marker of a bus halted in the lane the road leads to sees the bay tagged "RightParking", one in
/// the lane to its right sees "WrongParking".
///
/// Layout (root objects in this order): "BusSelector" (shows the chosen bus, so it runs first),
/// "Bus" (tagged "Player", inactive as laid out), "Ground", "MainCamera" (follow camera), "BusCam",
/// "GearBox" (dashboard gear button), "StraightLevel" and "CurveLevel" (both inactive: activating
/// one places the bus at its spawn point, as the level controllers do; each carries the
/// RoadNetwork of its road, which puts a bus that leaves the ground back on it), and "TestDriveUI"
/// (speed readout, pause button, and the pause panel with resume and menu).
///
/// The bus's children, in order: "Player Sensor" (trigger, the first child), "Body" (the solid
/// hull), "CrashSensor" (trigger), "Ray" (parking-ray marker behind the rear bumper), the four
/// drawn wheels and the two wheels of the extra rear axle.
class TestDriveScene {
 public:
  static constexpr const char* kName = "TestDrive";

  /// A level's drive: its object, where the bus starts, the path and the mark in the right bay.
  struct Route {
    std::string level;
    engine::Vec3 start{};
    float startHeading = 0.0f;  ///< degrees about y (0 is +z)
    std::vector<engine::Vec3> path;
    engine::Vec3 mark{};
    float markHeading = 0.0f;
    /// The mark of the wrong bay beside it, and a path that changes into that lane.
    engine::Vec3 wrongMark{};
    std::vector<engine::Vec3> wrongPath;
  };
  static Route Straight();
  static Route Curve();

  /// Lays the scene out.
  static void Build(engine::Scene& scene);
  /// Adds the scene to the catalogue under kName; returns its build index.
  static int AddTo(engine::SceneCatalogue& catalogue);
};
