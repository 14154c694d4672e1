#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}
class GUIManager;

/// The second controller of the career level lists in "LevelSelection": switches between the modes
/// panel and a set's list, goes back from a list, launches a level scene by name behind the loading
/// bar, and shows the lock marks of both lists.
///
/// Lock marks. Two sets of stored values speak of locks: the eighteen unlock keys
/// ("Level2Unlocked".."Level10Unlocked" for city-to-city, "CityLevel2Unlocked".."CityLevel10Unlocked"
/// for within-city; created as 0, and 1 would mean unlocked, though the game never writes 1) and
/// the two progress counters CityLevels opens levels by. The counter decides: a level the counter
/// opens never shows a lock, whatever its key says; a level it keeps locked shows its mark unless
/// its key is stored as 1. The keys are still created as before, since stored files may hold them.
///
/// Fields are set when the scene is built; null entries are skipped.
class LevelManager : public engine::Component {
 public:
  LevelManager();

  /// The scene's interface manager: panels, click sound, loading bar.
  GUIManager* uiManager = nullptr;
  /// Scene name of the level being launched.
  std::string levelName;
  /// A launch is pending: raised by LoadLevel, lowered when the load starts (next frame).
  bool isLoadingLevel = false;
  /// Lock marks of the city-to-city and the within-city list, entry i for level i + 2 (9 each).
  std::vector<engine::SceneObject*> lockButtons;
  std::vector<engine::SceneObject*> lockButtonsWithinCity;

  static constexpr int kLockedLevels = 9;

  /// Creates the missing unlock keys (0) and shows or hides the lock marks.
  void LoadLevelData();
  /// From a list back to the modes panel; with no list shown only the click.
  void BackButton();
  /// Opens one level list: true the city-to-city list, false the within-city one.
  void SelectMode(bool cityToCity);
  /// Launches the scene lvlName: stores it under "CurrentLevel", sends the level-start event with
  /// the first number in the name, hides the selection overlay, shows the loading panel; the load
  /// starts at the next frame (a second click before then replaces the name).
  void LoadLevel(const std::string& lvlName);
  /// The scene-load sequence of levelName, driving uiManager's loading bar.
  void LoadScene(const std::string& lvlName);
  /// What every launch records: "CurrentLevel" = sceneName, the level number in the debug log and
  /// the level-start event. The list's level buttons, which launch through CityLevels, call it too.
  void RecordLaunch(const std::string& sceneName, int levelNumber);

  /// The unlock key of level n (2 to 10) of a set.
  static std::string UnlockKey(bool cityToCity, int n);

 protected:
  void OnFrame() override;

 private:
  void ShowLocks(const std::vector<engine::SceneObject*>& marks, bool cityToCity);
};
