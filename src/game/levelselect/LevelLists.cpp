/*
 * Shared steps of the level lists: reading a progress counter into range, playing the click and
 * swapping the modes panel for a list.
 */
#include "game/levelselect/LevelLists.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/hud/GUIManager.h"
#include "game/state/GameSettings.h"
#include "platform/PreferenceStore.h"

int LevelLists::WonLevels(platform::PreferenceStore& store, const char* counterKey, int levelCount) {
  const int stored = store.ReadInt(counterKey);
  // With levelCount 10, a stored 14 becomes 10 and a stored -3 becomes 0; the store itself keeps
  // its value.
  const int won = std::clamp(stored, 0, levelCount);
  if (won != stored) {
    engine::DebugLog::Write(std::string("Level list: stored \"") + counterKey + "\" " +
                            std::to_string(stored) + " is outside 0 to " + std::to_string(levelCount) +
                            "; shown as " + std::to_string(won));
  }
  return won;
}

void LevelLists::ClickSound(engine::Engine& engine, const GUIManager* ui) {
  // The setting is read at each call, so a change applies from the next click on.
  if (ui != nullptr && ui->audioSourceForSound != nullptr &&
      GameSettings::IsOn(engine.Service<platform::PreferenceStore>(), GameSettings::kSound)) {
    ui->audioSourceForSound->Play();
  }
}

// The other list is not hidden here, so callers come from the modes panel with both lists hidden.
void LevelLists::ShowList(GUIManager& ui, bool cityToCity) {
  if (ui.modesPanel != nullptr) ui.modesPanel->SetActive(false);
  engine::SceneObject* list = cityToCity ? ui.lvlSelectionPanelCityToCity : ui.lvlSelectionPanelWithinCity;
  if (list != nullptr) list->SetActive(true);
  if (ui.backButton != nullptr) ui.backButton->SetActive(true);
}
