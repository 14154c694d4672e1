/*
 * Opens the level buttons of two lists from stored progress and starts the scene that a chosen
 * level belongs to. Both lists share one locking routine and differ only in button vector and
 * counter key. Creation sets the locks first, then uses the static flags of WithInCityLevels and
 * CityToCityLevels to bring a list back to the front. Scene changes go through LevelLoad, which
 * hands on the loading bar when uiManager is set.
 */
#include "game/levelselect/CityLevels.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/levelselect/LevelLists.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

CityLevels::CityLevels() {
  DefineOperation("CityLoadLevel", [this] { CityLoadLevel(); });
  DefineOperation("WithinCityLoadLevelFun", [this] { WithinCityLoadLevelFun(); });
  DefineOperation("ModeBack", [this] { ModeBack(); });
}

void CityLevels::OnCreate() {
  // Both lists are locked before the uiManager test, so the locks do not depend on it.
  CityLoadLevel();
  WithinCityLoadLevelFun();
  if (uiManager == nullptr) return;
  // Tests for null first, so a branch below can use the panel it asked about. If both flags are
  // set and both lists are shown, the within-city list wins and the other flag stays set.
  const auto shown = [](engine::SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); };
  // Back from a level's "next": its set's list in front. A flag whose list is not shown stays set.
  if (WithInCityLevels::withInCityBol && shown(uiManager->lvlSelectionPanelWithinCity)) {
    if (uiManager->modesPanel != nullptr) uiManager->modesPanel->SetActive(false);
    uiManager->lvlSelectionPanelWithinCity->SetActive(true);
    WithInCityLevels::withInCityBol = false;
  } else if (CityToCityLevels::cityTocitybol && shown(uiManager->lvlSelectionPanelCityToCity)) {
    if (uiManager->modesPanel != nullptr) uiManager->modesPanel->SetActive(false);
    uiManager->lvlSelectionPanelCityToCity->SetActive(true);
    CityToCityLevels::cityTocitybol = false;
  }
}

void CityLevels::ShowOpenLevels(const std::vector<engine::SceneObject*>& buttons, const char* counterKey) {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write("CityLevels: no preference store; every level but the first stays locked");
  }
  const int won = store != nullptr ? LevelLists::WonLevels(*store, counterKey, kLevelCount) : 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::SceneObject* entry = buttons[i];
    if (entry == nullptr) continue;
    // Levels are open up to one past the won count: with 3 won, entries 0 to 3 open; with 0 won,
    // only entry 0.
    const bool open = static_cast<int>(i) + 1 <= won + 1;
    if (!open) {
      if (auto* b = entry->GetComponent<engine::Button>()) b->SetInteractable(false);
      continue;
    }
    // Locked entries have already been skipped, so their mark stays as it was.
    if (engine::SceneObject* mark = entry->Child(1)) mark->SetActive(false);
  }
}

void CityLevels::CityLoadLevel() {
  ShowOpenLevels(CityLevel, StoredProgress::kCityToCity);
}

void CityLevels::WithinCityLoadLevelFun() {
  ShowOpenLevels(WithinCityLevel, StoredProgress::kWithinCity);
}

void CityLevels::ClickSound() {
  LevelLists::ClickSound(GetEngine(), uiManager);
}

void CityLevels::LoadCityLevel(int CityLevelNo) {
  ClickSound();
  LevelLoad(std::string(SceneNames::kCityToCity));
  CityLoadedLevel = CityLevelNo;
  if (LoadingPanel != nullptr) LoadingPanel->SetActive(true);
}

void CityLevels::LoadWithinCitylevel(int WithinCityLevelNo) {
  ClickSound();
  LevelLoad(std::string(SceneNames::kWithinCity));
  WithinCityLoadLevel = WithinCityLevelNo;
  if (LoadingPanel != nullptr) LoadingPanel->SetActive(true);
}

void CityLevels::SelectMode(bool cityToCity) {
  ClickSound();
  // ShowList is given the object itself, so the pointer must be tested here; ClickSound gets the
  // pointer even when it is null.
  if (uiManager != nullptr) LevelLists::ShowList(*uiManager, cityToCity);
}

void CityLevels::ModeBack() {
  ClickSound();
  LevelLoad(std::string(SceneNames::kMainMenu));
}

void CityLevels::LevelLoad(const std::string& sceneName) {
  StartSequence(
      SceneLoadSequence::Run(GetEngine(), sceneName, uiManager != nullptr ? uiManager->loadingBar : nullptr));
}
