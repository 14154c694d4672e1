#pragma once

#include <string>

#include "engine/core/SceneCatalogue.h"

namespace engine {
class AssetSource;
}

/// The scene "CitytoCityNew": the countryside between Ashford, Brookmere and Millbrook holding the
/// ten city-to-city journeys, the three buses of the garage catalogue and the level interface.
///
/// Its preparation reads assets/levels/city_to_city.json (off the main thread); each fault is
/// written to the debug log when the scene is built, and a faulty journey is left out (opening it
/// says so in the log and shows no journey).
///
/// Root objects, in creation order, which is the order their controllers start in:
///  1. "LevelManager" (CityToCityLevels): hides every journey group but the chosen one;
///  2. "BusSelector": shows the bus chosen in the garage, which starts its GameController and
///     vehicle controller;
///  3. the buses "CityBus", "CoachBus", "ShuttleBus" (tagged "Player", inactive as laid out);
///  4. "MainCamera" (chase camera), "Sun";
///  5. "Land" (roads, river and bridges, towns, stations, trees);
///  6. "Level1".."Level10" (the journeys that passed the checks);
///  7. "GUI" (GUIManager and every panel).
class CityToCityScene {
 public:
  struct Options {
    /// Each journey carries an AutopilotDriver that plays it (the --autoplay run and tests).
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
