#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class AssetSource;
}

/// The ten bus-stop levels of "NewCityLevel" as read from assets/levels/within_city.json.
/// Positions are metres on the city grid (y up); headings are degrees about y (0 is +z, 90 is +x).
class WithinCityLevelData {
 public:
  /// Most stops a level may have, front-door passengers per stop, and buses in the garage.
  static constexpr int kMaxStops = 7;
  static constexpr int kMaxFrontDoor = 4;
  static constexpr int kBuses = 3;
  /// How far a stop's or the finish's mark may lie from the path, metres.
  static constexpr float kMarkTolerance = 0.5f;
  /// Levels a file may hold.
  static constexpr int kMaxLevels = 10;
  /// Bounds of what a level can hold. The countdown is above 0 and at most an hour, seconds;
  /// positions lie within kMaxCoordinate metres of the city's origin horizontally and within
  /// kMinHeight..kMaxHeight vertically; headings are degrees within -360..360; the walking speed is
  /// above 0 and at most kMaxWalkingSpeed m/s; a path has at most kMaxPathPoints points.
  static constexpr double kMaxTimer = 3600.0;
  static constexpr double kMaxCoordinate = 2000.0;
  static constexpr double kMinHeight = -10.0;
  static constexpr double kMaxHeight = 50.0;
  static constexpr double kMaxHeading = 360.0;
  static constexpr double kMaxWalkingSpeed = 10.0;
  static constexpr int kMaxPathPoints = 400;

  struct Stop {
    std::string name;  ///< "BusStop1".."BusStop7", in route order
    engine::Vec3 position{};
    float heading = 0.0f;
    engine::Vec3 rightBay{}, wrongBay{};
    std::string station, route;
    int waiting = 0;                       ///< waiting figures
    std::vector<engine::Vec3> busTargets;  ///< where the waiting figures walk, per bus index
    engine::Vec3 dropTarget{};             ///< where front-door passengers walk
    int frontDoor = 0, boarding = 0, cash = 0;
    engine::Vec3 mark{};  ///< where the bus halts, on the path
  };
  struct Finish {
    engine::Vec3 position{};
    float heading = 0.0f;
    int figures = 0;
    std::string station, route;
    engine::Vec3 mark{};
  };
  struct Level {
    int number = 0;
    float Timer = 0.0f;
    int busStopsInLevel = 0;
    float walkingSpeed = 0.0f;
    engine::Vec3 spawn{};
    float spawnHeading = 0.0f;
    std::vector<Stop> stops;
    Finish finish;
    std::vector<engine::Vec3> path;  ///< from the spawn point through every mark to the finish
    /// Road-works barriers beside the route (optional "roadWorks": positions on the road, y
    /// ignored): touching them follows the obstacle rule, the second touch fails the level.
    std::vector<engine::Vec3> roadWorks;
  };
  /// Road works stand at least this far from the level's path, metres, so the driven line clears
  /// them and only a careless bus touches one.
  static constexpr float kRoadWorksClearance = 3.0f;

  /// The playable levels, in file order; each knows its number (its place in the file, from 1).
  std::vector<Level> levels;
  /// The levels of the file that break a rule, by number, with one line per fault.
  std::map<int, std::vector<std::string>> rejected;
  /// Levels listed in the file, playable or not.
  int listed = 0;

  /// The playable level with this number, or null.
  const Level* Find(int number) const;
  /// Why level `number` cannot be played: its faults, or a line saying the file does not list it.
  std::vector<std::string> WhyNotPlayable(int number) const;

  /// Reads and checks a level file. Every fault appends one line to errors, as
  /// "<file>: level <n>: <field>: <what>". A level that breaks a rule is left out (and listed in
  /// rejected); the others stay playable. Only a file that cannot be read, is not JSON or has no
  /// list of levels gives nothing.
  static std::optional<WithinCityLevelData> Load(const engine::AssetSource& assets, const std::string& name,
                                                 std::vector<std::string>& errors);
  /// The same from a plain file (AssetPaths::Files()): tests and tools.
  static std::optional<WithinCityLevelData> Load(const std::string& path, std::vector<std::string>& errors);
  /// The same from text; fileName names it in the messages.
  static std::optional<WithinCityLevelData> Parse(const std::string& text, const std::string& fileName,
                                                  std::vector<std::string>& errors);
  /// The game's file, by its asset name.
  static constexpr const char* kAssetName = "levels/within_city.json";
  /// The game's file: levels/within_city.json under AssetPaths::Root().
  static std::string DefaultPath();
};
