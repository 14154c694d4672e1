#pragma once

#include <string>

#include "engine/core/SceneCatalogue.h"

namespace engine {
class AssetSource;
}

/// The scene "Free Ride": a parking ground of twenty lots (car parks, a depot, a loading yard and
/// narrow lanes between parked buses), one per parking level, the three buses of the garage and
/// the level interface (GUIManager). Its preparation reads assets/levels/parking.json off the main
/// thread; a file that cannot be used is reported line by line in the debug log and the ground is
/// built without levels.
///
/// Root objects, in creation order, which is the order their controllers start in:
///  1. "LevelManager" (BusLevelLoad): hides every level group but the chosen one;
///  2. "BusSelector", then the buses "CityBus", "CoachBus", "ShuttleBus" (tagged "Player"; each
///     with BusParkingComplete on its sensor, the first child);
///  3. "MainCamera" (chase camera), "Sun", "GearBox", "Celebration" (parent of the effects);
///  4. "Ground"; 5. "Level1".."Level20"; 6. "FreeRideUI" (GUIManager and every panel).
class FreeRideScene {
 public:
  struct Options {
    /// Each level group carries a driver that parks it (the --autoplay run and tests).
    bool autoplay = false;
    /// The level file (an asset name, or a path of a file of one's own); empty: the game's own.
    std::string levelFile;
  };

  /// Lots are laid out in rows of five, this far apart, metres.
  static constexpr float kLotPitch = 90.0f;

  /// assets: where the level file is read from (not owned; it must outlive the catalogue); null:
  /// plain files (AssetPaths::Files()).
  static engine::SceneRecipe Recipe(const Options& options, const engine::AssetSource* assets = nullptr);
  /// Adds the scene to the catalogue; returns its build index.
  static int AddTo(engine::SceneCatalogue& catalogue, const Options& options,
                   const engine::AssetSource* assets = nullptr);
};
