#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}
class GUIManager;

/// The career level lists of "LevelSelection": shows which levels of the within-city and the
/// city-to-city set are open, launches a level of either set behind the loading bar, and, when the
/// player comes back through a level's "next" button, reopens the list of the set just played.
///
/// Progress is one stored counter per set ("newwithincitylevel", "newcitylevel": levels won in
/// order); level n is open when n <= counter + 1. A locked level's button ignores clicks and keeps
/// its lock mark (the button's second child); an open level's mark is hidden. A stored counter
/// outside 0..10 is clamped for the display, with one log line.
///
/// Its carry-over flags name the level to play. Fields are set when the scene is built.
class CityLevels : public engine::Component {
 public:
  CityLevels();

  /// City-to-city level to play, from 1.
  static inline int CityLoadedLevel = 0;
  /// Within-city (bus-stop) level to play, from 1.
  static inline int WithinCityLoadLevel = 0;

  /// The scene's interface manager: panels, click sound, loading bar.
  GUIManager* uiManager = nullptr;
  /// Level buttons, entry i for level i + 1; each holds its lock mark as child 1.
  std::vector<engine::SceneObject*> CityLevel;
  std::vector<engine::SceneObject*> WithinCityLevel;
  /// Shown when a level is launched.
  engine::SceneObject* LoadingPanel = nullptr;

  /// Levels in each set: the largest counter the game writes.
  static constexpr int kLevelCount = 10;

  /// Open-level display of the city-to-city list.
  void CityLoadLevel();
  /// Open-level display of the within-city list.
  void WithinCityLoadLevelFun();
  /// Launches city-to-city level CityLevelNo (1 to 10) in "CitytoCityNew".
  void LoadCityLevel(int CityLevelNo);
  /// Launches within-city level WithinCityLevelNo (1 to 10) in "NewCityLevel".
  void LoadWithinCitylevel(int WithinCityLevelNo);
  /// Opens one level list: true the city-to-city list, false the within-city one.
  void SelectMode(bool cityToCity);
  /// Back to "MainMenu" behind the loading bar.
  void ModeBack();
  /// The scene-load sequence driving uiManager's loading bar.
  void LevelLoad(const std::string& sceneName);

 protected:
  void OnCreate() override;

 private:
  void ShowOpenLevels(const std::vector<engine::SceneObject*>& buttons, const char* counterKey);
  void ClickSound();
};
