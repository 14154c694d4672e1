/*
 * Shows which parking levels are open and launches one. OnCreate logs the stored count of won
 * levels and applies it to the buttons; StartParkingLevel puts the chosen number in the static
 * loadedlevel for the scene it loads. LevelButtonCheck only disables buttons and hides marks, so
 * it expects a list laid out with usable buttons and visible marks.
 */
#include "game/levelselect/ParkingLevel.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

ParkingLevel::ParkingLevel() {
  DefineOperation("LevelButtonCheck", [this] { LevelButtonCheck(); });
}

int ParkingLevel::StoredLevel1() const {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // Without a store the count is 0, which leaves level 1 open.
  return store != nullptr ? StoredProgress::Read(*store, StoredProgress::kParking) : 0;
}

void ParkingLevel::OnCreate() {
  engine::DebugLog::Write("LevelParking  " + std::to_string(StoredLevel1()));
  LevelButtonCheck();
}

void ParkingLevel::LevelButtonCheck() {
  const int won = StoredLevel1();
  // A count equal to the number of buttons is valid: with 20 buttons and 20 wins every level is
  // open.
  const bool valid = won >= 0 && won <= static_cast<int>(ParkingLvlBtn.size());
  if (!valid) {
    engine::DebugLog::Write("ParkingLevel: stored \"Level1\" is " + std::to_string(won) + ", outside 0.." +
                            std::to_string(ParkingLvlBtn.size()) + "; no parking level is opened");
  }
  for (std::size_t i = 0; i < ParkingLvlBtn.size(); ++i) {
    engine::SceneObject* entry = ParkingLvlBtn[i];
    if (entry == nullptr) continue;
    // With 3 wins, entries 0 to 3 (levels 1 to 4) lose their mark and entry 4 onward is disabled.
    if (!valid || static_cast<int>(i) > won) {
      if (auto* button = entry->GetComponent<engine::Button>()) button->SetInteractable(false);
    } else if (engine::SceneObject* lock = entry->Child(1)) {
      lock->SetActive(false);
    }
  }
}

void ParkingLevel::StartParkingLevel(int LevelNo) {
  if (LevelNo < 1 || LevelNo > kLevelCount) {
    engine::DebugLog::Write("ParkingLevel.StartParkingLevel: there is no parking level " + std::to_string(LevelNo) +
                            " (1 to " + std::to_string(kLevelCount) + "); nothing is loaded");
    return;
  }
  LevelLoad(std::string(SceneNames::kFreeRide));
  loadedlevel = LevelNo;
  if (LoadingPanel != nullptr) LoadingPanel->SetActive(true);
}

void ParkingLevel::LevelLoad(const std::string& sceneName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), sceneName, nullptr));
}
