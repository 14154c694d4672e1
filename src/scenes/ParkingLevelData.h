#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class AssetSource;
}

/// The twenty parking levels of "Free Ride" as read from assets/levels/parking.json. Positions are
/// metres on the parking ground (y up); headings are degrees about y (0 is +z, 90 is +x).
class ParkingLevelData {
 public:
  static constexpr int kLevels = 20;
  /// Clearance the parked bus and the bus at its spawn need from every obstacle, metres.
  static constexpr float kClearance = 0.3f;
  /// The bus's footprint checked against the obstacles, metres (the longest bus of the garage).
  static constexpr float kBusWidth = 2.5f;
  static constexpr float kBusLength = 12.6f;

  /// The obstacle kinds: a barrier is a trigger volume the bus passes into (BarrierScript); the
  /// others are solid (MterialChanging).
  enum class Kind { kBarrier, kCone, kBlock, kBus };
  struct Obstacle {
    Kind kind = Kind::kCone;
    engine::Vec3 position{};
    float heading = 0.0f;
  };
  struct Pose {
    engine::Vec3 position{};
    float heading = 0.0f;
  };
  struct Level {
    int number = 0;
    std::string name;
    int cash = 0;
    Pose spawn;
    /// Where the bus's centre stands when parked, and which way it faces.
    Pose bay;
    /// The bay is entered backwards (the bus stands facing out of it).
    bool reverseIn = false;
    /// A parallel bay at the kerb: entered sideways in a reversing S, with no straight run in.
    bool parallel = false;
    std::vector<Obstacle> obstacles;
    /// Poses of the bus's centre the machine driver passes on its way to the bay's approach (for
    /// slaloms and lanes; may be empty).
    std::vector<Pose> guide;
  };

  /// How far in front of (or, entered backwards, beyond) the bay the approach pose lies, metres.
  static constexpr float kApproach = 14.0f;
  /// The pose from which the bus goes straight into the bay: kApproach before it along the way in
  /// (parallel bays have none; the bay itself is returned).
  static Pose Approach(const Level& level);

  std::vector<Level> levels;

  /// Footprint of an obstacle kind: width (x), height, length (z) before its heading, metres.
  static engine::Vec3 SizeOf(Kind kind);
  static const char* NameOf(Kind kind);

  /// Reads and checks a level file. A file that cannot be read or breaks a rule gives nothing and
  /// appends one line per fault to errors, as "<file>: level <n>: <field>: <what>".
  static std::optional<ParkingLevelData> Load(const engine::AssetSource& assets, const std::string& name,
                                              std::vector<std::string>& errors);
  /// The same from a plain file (AssetPaths::Files()): tests and tools.
  static std::optional<ParkingLevelData> Load(const std::string& path, std::vector<std::string>& errors);
  /// The same from text; fileName names it in the messages.
  static std::optional<ParkingLevelData> Parse(const std::string& text, const std::string& fileName,
                                               std::vector<std::string>& errors);
  /// The game's file, by its asset name.
  static constexpr const char* kAssetName = "levels/parking.json";
  /// The game's file (under AssetPaths::Root()).
  static std::string DefaultPath();
};
