#pragma once

#include <string>

#include "engine/core/SceneCatalogue.h"

namespace engine {
class AssetSource;
}

/// The scene "NewCityLevel": the sunny bus-stop city holding the ten within-city levels, the three
/// buses of the garage catalogue and the level interface.
///
/// Its preparation reads assets/levels/within_city.json (off the main thread); a file that cannot be
/// used is reported line by line in the debug log and the city is built without levels.
///
/// Root objects, in creation order, which is the order their controllers start in:
///  1. "LevelManager" (WithInCityLevels): hides every level group but the chosen one. The groups
///     are laid out active, so the chosen one is already active when the bus's controllers read its
///     data, and its spawn point runs only later, once the bus is shown;
///  2. "BusSelector": shows the bus chosen in the garage, which starts its BusManager, vehicle
///     controller and crash counter;
///  3. the buses "CityBus", "CoachBus", "DoubleDecker" (tagged "Player", inactive as laid out);
///  4. "MainCamera" (chase camera), "NavArrow" (the navigation arrow floating over the bus),
///     "BusCam" (stop camera), "Sun", "GearBox" (the dashboard gear button);
///  5. "City" (streets, buildings, parks, parked cars);
///  6. "Level1".."Level10";
///  7. "CityUI" (CityUIManager and every panel);
///  8. "DropPassengers" (the stop sequencer).
class NewCityLevelScene {
 public:
  struct Options {
    /// Each level group carries an AutopilotDriver that plays it (the --autoplay run and tests).
    bool autoplay = false;
    /// The level file (an asset name, or a path of a file of one's own); empty: the game's own.
    std::string levelFile;
  };

  /// assets: where the level file is read from (not owned; it must outlive the catalogue); null:
  /// plain files (AssetPaths::Files()).
  static engine::SceneRecipe Recipe(const Options& options, const engine::AssetSource* assets = nullptr);
  /// Adds the scene to the catalogue; returns its build index.
  static int AddTo(engine::SceneCatalogue& catalogue, const Options& options,
                   const engine::AssetSource* assets = nullptr);
};
