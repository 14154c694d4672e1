#pragma once

#include <string>

namespace engine {
class Engine;
}
namespace platform {
class PreferenceStore;
}
class GUIManager;

/// What the two controllers of the career level lists (CityLevels, LevelManager) do alike.
class LevelLists {
 public:
  /// The stored counter of a set (levels won in order), clamped to 0..levelCount: a value the game
  /// never writes opens no more than the whole set and no less than level 1, with one log line.
  static int WonLevels(platform::PreferenceStore& store, const char* counterKey, int levelCount);
  /// One play of the manager's click source, only while "Sound" is on.
  static void ClickSound(engine::Engine& engine, const GUIManager* ui);
  /// From the modes panel to one list: hide modesPanel, show the city-to-city (true) or the
  /// within-city list, show the back button.
  static void ShowList(GUIManager& ui, bool cityToCity);
};
