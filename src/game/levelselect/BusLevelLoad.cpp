/*
 * Turns the level number in ParkingLevel::loadedlevel into one active level group and moves that
 * number on when the player continues. The number is static, so it outlives the scene: Next raises
 * it and starts the scene load, and the controller created there reads it again in OnCreate.
 * Winning and continuing are separate steps: UnlockLevel writes stored progress, while Next
 * changes only the running number.
 */
#include "game/levelselect/BusLevelLoad.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

BusLevelLoad::BusLevelLoad() {
  DefineOperation("LoadLevel", [this] { LoadLevel(); });
  DefineOperation("UnlockLevel", [this] { UnlockLevel(); });
  DefineOperation("OnNext", [this] { OnNext(); });
  // OnNext passes the name "Next" to CallLater, so the two strings must stay equal.
  DefineOperation("Next", [this] { Next(); });
}

void BusLevelLoad::OnCreate() {
  instance = this;
  LoadLevel();
  if (loadingBar != nullptr) loadingBar->SetFillAmount(0.0f);
}

void BusLevelLoad::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BusLevelLoad::LoadLevel() {
  const int chosen = ParkingLevel::loadedlevel;
  engine::DebugLog::Write("ParkingLevel.loadedlevel " + std::to_string(chosen));
  // The lower bound is tested first, so chosen - 1 cannot be negative as an index; level 3 looks
  // at entry 2.
  if (chosen < 1 || static_cast<std::size_t>(chosen) > levels.size() ||
      levels[static_cast<std::size_t>(chosen - 1)] == nullptr) {
    engine::DebugLog::Write("BusLevelLoad: no level group for parking level " + std::to_string(chosen) +
                            " (the scene has " + std::to_string(levels.size()) + "); no level is active");
  }
  // Hide first, so that the chosen group is the only one active when its spawn point runs.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] != nullptr && static_cast<int>(i) + 1 != chosen) levels[i]->SetActive(false);
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] != nullptr && static_cast<int>(i) + 1 == chosen) levels[i]->SetActive(true);
  }
}

void BusLevelLoad::UnlockLevel() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write("BusLevelLoad.UnlockLevel: no preference store; progress not advanced");
    return;
  }
  // Call this before Next raises the number, otherwise the level after the won one would be
  // stored.
  if (ParkingLevel::loadedlevel < 1 || ParkingLevel::loadedlevel > kLevelCount) return;
  StoredProgress::Advance(*store, StoredProgress::kParking, ParkingLevel::loadedlevel);
}

void BusLevelLoad::OnNext() {
  if (loadingpanel != nullptr) loadingpanel->SetActive(true);
  CallLater("Next", kNextDelay);
  if (AdsManager::Instance != nullptr) {
    AdsManager::Instance->ShowInterstitialAd(InterstitialAdnetwork::VideoAdOrAdmobInterstitial);
  } else {
    engine::DebugLog::Write("BusLevelLoad.OnNext: no ad manager; no interstitial asked for");
  }
}

void BusLevelLoad::Next() {
  if (ParkingLevel::loadedlevel == kLevelCount) {
    LevelLoad(std::string(SceneNames::kMainMenu));
    return;
  }
  // Only 0 to 19 pass, so the increment ends at 20 at most; from 20 the branch above leads to the
  // menu.
  if (ParkingLevel::loadedlevel > kLevelCount - 1 || ParkingLevel::loadedlevel < 0) return;
  ++ParkingLevel::loadedlevel;
  LoadLevel();
  LevelLoad(std::string(SceneNames::kFreeRide));
}

void BusLevelLoad::LevelLoad(const std::string& sceneName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), sceneName, loadingBar));
}
