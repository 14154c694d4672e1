#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// The level controller of "CitytoCityNew": activates the city-to-city level chosen in the level
/// list (CityLevels::CityLoadedLevel, from 1), advances the stored city-to-city progress
/// ("newcitylevel") when that level is won, and runs the complete panel's "next" button, which
/// leads back to the level list with the city-to-city list in front.
///
/// Twin of WithInCityLevels. The scene lays its ten level groups out in Newcitylevels (entry i for
/// level i + 1); the controller must be created before the bus's controllers, which read the
/// active level's LevelTimerCash.
class CityToCityLevels : public engine::Component {
 public:
  CityToCityLevels();

  /// The controller of the running "CitytoCityNew" scene; set when the scene starts.
  static inline CityToCityLevels* instance = nullptr;
  /// The level groups, entry i for level i + 1.
  std::vector<engine::SceneObject*> Newcitylevels;
  /// The loading panel shown by the "next" button.
  engine::SceneObject* loadingpanel = nullptr;
  /// The level-complete panel, hidden by the "next" button.
  engine::SceneObject* completePanel = nullptr;
  /// On arrival in the level list, reopen the city-to-city list. Set only by NextCityLevel.
  static inline bool cityTocitybol = false;

  /// Levels in the set; "next" after the last one leads to the main menu.
  static constexpr int kLevelCount = 10;
  /// Seconds between the "next" button and the scene load.
  static constexpr double kNextDelay = 3.0;

  /// Shows the group of CityLevels::CityLoadedLevel and hides every other one. A number with no
  /// group writes one debug log line and leaves every group hidden.
  void CityLevel();
  /// Stores the level just won as the newest won one when it was the first not yet won.
  void UnlockCityLevel();
  /// The "next" button: loading panel, NextCityLevel 3 s later, complete panel hidden, an
  /// interstitial.
  void OnNextCity();
  /// "MainMenu" after the tenth level; otherwise the next level's number and "LevelSelection".
  void NextCityLevel();
  /// The scene-load sequence, without a bar.
  void LevelLoad(const std::string& sceneName);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
