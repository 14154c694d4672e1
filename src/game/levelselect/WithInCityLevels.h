#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// The level controller of "NewCityLevel": activates the within-city (bus-stop) level chosen in the
/// level list (CityLevels::WithinCityLoadLevel, from 1), advances the stored within-city progress
/// when that level is won, and runs the complete panel's "next" button.
///
/// The scene lays its ten level groups out in WithinCityLvlAry (entry i for level i + 1); the
/// controller must be created before the bus's controllers, which read the active level's data.
class WithInCityLevels : public engine::Component {
 public:
  WithInCityLevels();

  /// The controller of the running "NewCityLevel" scene; set when the scene starts.
  static inline WithInCityLevels* instance = nullptr;
  /// The loading panel shown by the "next" button.
  engine::SceneObject* Loading = nullptr;
  /// The level groups, entry i for level i + 1.
  std::vector<engine::SceneObject*> WithinCityLvlAry;
  /// On arrival in the level list, reopen the within-city list.
  static inline bool withInCityBol = false;

  /// Levels in the set; "next" after the last one leads to the main menu.
  static constexpr int kLevelCount = 10;
  /// Seconds between the "next" button and the scene load.
  static constexpr double kNextDelay = 3.0;

  /// Shows the group of CityLevels::WithinCityLoadLevel and hides every other one. A number with
  /// no group writes one debug log line and leaves every group hidden.
  void WithInCityLevel();
  /// Stores the level just won as the newest won one when it was the first not yet won.
  void UnlockWithinCityLvl();
  /// The "next" button: loading panel, WithCityOnNext 3 s later, an interstitial.
  void WithinCityNext();
  /// "MainMenu" after the tenth level; otherwise the next level's number and "LevelSelection".
  void WithCityOnNext();
  /// The scene-load sequence, without a bar.
  void LevelLoad(const std::string& sceneName);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
