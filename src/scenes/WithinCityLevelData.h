#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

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
  };

  std::vector<Level> levels;

  /// Reads and checks a level file. A file that cannot be read or breaks a rule gives nothing and
  /// appends one line per fault to errors, as "<file>: level <n>: <field>: <what>".
  static std::optional<WithinCityLevelData> Load(const std::string& path, std::vector<std::string>& errors);
  /// The same from text; fileName names it in the messages.
  static std::optional<WithinCityLevelData> Parse(const std::string& text, const std::string& fileName,
                                                  std::vector<std::string>& errors);
  /// The game's file: levels/within_city.json under AssetPaths::Root().
  static std::string DefaultPath();
};
