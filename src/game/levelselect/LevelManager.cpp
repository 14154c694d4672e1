/*
 * Moves the player between the modes panel and the two level lists, and launches a level by name.
 * A launch spans two calls: LoadLevel records the name, switches the panels and raises
 * isLoadingLevel, and OnFrame starts the load and lowers it. Lock marks are computed by
 * LoadLevelData from the stored progress counter and the unlock keys of each set, so it has to run
 * again after either changes for the display to follow.
 */
#include "game/levelselect/LevelManager.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/LevelLists.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

LevelManager::LevelManager() {
  DefineOperation("LoadLevelData", [this] { LoadLevelData(); });
  DefineOperation("BackButton", [this] { BackButton(); });
}

// UnlockKey(true, 2) is "Level2Unlocked" and UnlockKey(false, 2) is "CityLevel2Unlocked": the
// longer prefix belongs to the within-city set.
std::string LevelManager::UnlockKey(bool cityToCity, int n) {
  return (cityToCity ? "Level" : "CityLevel") + std::to_string(n) + "Unlocked";
}

void LevelManager::LoadLevelData() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write(
        "LevelManager.LoadLevelData: no preference store; the lock marks stay as laid out");
    return;
  }
  for (bool cityToCity : {true, false}) {
    // Level 1 has no key, since a counter of 0 already opens it.
    for (int n = 2; n <= CityLevels::kLevelCount; ++n) {
      const std::string key = UnlockKey(cityToCity, n);
      // An existing key is left as it is, so a stored 1 survives.
      if (!store->HasKey(key)) store->WriteInt(key, 0);
    }
  }
  ShowLocks(lockButtons, true);
  ShowLocks(lockButtonsWithinCity, false);
}

void LevelManager::ShowLocks(const std::vector<engine::SceneObject*>& marks, bool cityToCity) {
  // Dereferenced without a check: LoadLevelData calls this only after it has found the store.
  auto& store = *GetEngine().Service<platform::PreferenceStore>();
  if (marks.size() < static_cast<std::size_t>(kLockedLevels)) {
    engine::DebugLog::Write(std::string("LevelManager: the ") +
                            (cityToCity ? "city-to-city" : "within-city") + " list has " +
                            std::to_string(marks.size()) + " lock marks, not " +
                            std::to_string(kLockedLevels) + "; the missing ones are skipped");
  }
  const int won = LevelLists::WonLevels(
      store, cityToCity ? StoredProgress::kCityToCity : StoredProgress::kWithinCity, CityLevels::kLevelCount);
  for (std::size_t i = 0; i < marks.size() && i < static_cast<std::size_t>(kLockedLevels); ++i) {
    if (marks[i] == nullptr) continue;
    const int level = static_cast<int>(i) + 2;
    // With a counter of 3, levels up to 4 are open, so entries 0 to 2 are hidden; entry 3, level
    // 5, is shown unless its key holds 1.
    const bool openByCounter = level <= won + 1;
    const bool unlockedByKey = store.ReadInt(UnlockKey(cityToCity, level)) == 1;
    marks[i]->SetActive(!openByCounter && !unlockedByKey);
  }
}

void LevelManager::SelectMode(bool cityToCity) {
  LevelLists::ClickSound(GetEngine(), uiManager);
  if (uiManager != nullptr) LevelLists::ShowList(*uiManager, cityToCity);
}

void LevelManager::BackButton() {
  LevelLists::ClickSound(GetEngine(), uiManager);
  if (uiManager == nullptr) return;
  // The city-to-city list is tried first and the return ends the search, so one press closes one
  // list.
  for (engine::SceneObject* list :
       {uiManager->lvlSelectionPanelCityToCity, uiManager->lvlSelectionPanelWithinCity}) {
    if (list == nullptr || !list->ActiveInHierarchy()) continue;
    if (uiManager->modesPanel != nullptr) uiManager->modesPanel->SetActive(true);
    list->SetActive(false);
    if (uiManager->backButton != nullptr) uiManager->backButton->SetActive(false);
    return;
  }
}

void LevelManager::RecordLaunch(const std::string& sceneName, int levelNumber) {
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    store->WriteText("CurrentLevel", sceneName);
  engine::DebugLog::Write(std::to_string(levelNumber));
  StandardAnalyticsEvents::LevelStartEvent(levelNumber);
}

void LevelManager::LoadLevel(const std::string& lvlName) {
  LevelLists::ClickSound(GetEngine(), uiManager);
  levelName = lvlName;
  // The number serves the log and the start event; the whole name is what gets stored and loaded.
  if (const auto n = GUIManager::FirstNumberIn(lvlName)) {
    RecordLaunch(lvlName, *n);
  } else {
    // Level buttons always carry their number; without one only the name is recorded.
    if (auto* store = GetEngine().Service<platform::PreferenceStore>())
      store->WriteText("CurrentLevel", lvlName);
    engine::DebugLog::Write("LevelManager.LoadLevel: no level number in \"" + lvlName +
                            "\"; no start event sent");
  }
  if (uiManager != nullptr) {
    if (uiManager->modeSelectionPanel != nullptr) uiManager->modeSelectionPanel->SetActive(false);
    if (uiManager->loadingPanel != nullptr) uiManager->loadingPanel->SetActive(true);
  }
  isLoadingLevel = true;
}

void LevelManager::OnFrame() {
  if (!isLoadingLevel) return;
  LoadScene(levelName);
  isLoadingLevel = false;
}

void LevelManager::LoadScene(const std::string& lvlName) {
  // Without an interface manager the load still runs, with no bar to drive.
  StartSequence(
      SceneLoadSequence::Run(GetEngine(), lvlName, uiManager != nullptr ? uiManager->loadingBar : nullptr));
}
