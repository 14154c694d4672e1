#include "game/levelselect/WithInCityLevels.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

WithInCityLevels::WithInCityLevels() {
  DefineOperation("WithInCityLevel", [this] { WithInCityLevel(); });
  DefineOperation("UnlockWithinCityLvl", [this] { UnlockWithinCityLvl(); });
  DefineOperation("WithinCityNext", [this] { WithinCityNext(); });
  DefineOperation("WithCityOnNext", [this] { WithCityOnNext(); });
}

void WithInCityLevels::OnCreate() {
  instance = this;
  WithInCityLevel();
}

void WithInCityLevels::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WithInCityLevels::WithInCityLevel() {
  const int chosen = CityLevels::WithinCityLoadLevel;
  if (chosen < 1 || static_cast<std::size_t>(chosen) > WithinCityLvlAry.size() ||
      WithinCityLvlAry[static_cast<std::size_t>(chosen - 1)] == nullptr) {
    engine::DebugLog::Write("WithInCityLevels: no level group for within-city level " +
                            std::to_string(chosen) + " (the scene has " +
                            std::to_string(WithinCityLvlAry.size()) + "); no level is active");
  }
  // Hide first, so that the chosen group is the only one active when its spawn point runs.
  for (std::size_t i = 0; i < WithinCityLvlAry.size(); ++i) {
    if (WithinCityLvlAry[i] != nullptr && static_cast<int>(i) + 1 != chosen)
      WithinCityLvlAry[i]->SetActive(false);
  }
  for (std::size_t i = 0; i < WithinCityLvlAry.size(); ++i) {
    if (WithinCityLvlAry[i] != nullptr && static_cast<int>(i) + 1 == chosen)
      WithinCityLvlAry[i]->SetActive(true);
  }
}

void WithInCityLevels::UnlockWithinCityLvl() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write(
        "WithInCityLevels.UnlockWithinCityLvl: no preference store; progress not advanced");
    return;
  }
  StoredProgress::Advance(*store, StoredProgress::kWithinCity, CityLevels::WithinCityLoadLevel);
}

void WithInCityLevels::WithinCityNext() {
  if (Loading != nullptr) Loading->SetActive(true);
  CallLater("WithCityOnNext", kNextDelay);
  if (AdsManager::Instance != nullptr) {
    AdsManager::Instance->ShowInterstitialAd(InterstitialAdnetwork::VideoAdOrAdmobInterstitial);
  } else {
    engine::DebugLog::Write("WithInCityLevels.WithinCityNext: no ad manager; no interstitial asked for");
  }
}

void WithInCityLevels::WithCityOnNext() {
  if (CityLevels::WithinCityLoadLevel == kLevelCount) {
    LevelLoad(std::string(SceneNames::kMainMenu));
    return;
  }
  if (CityLevels::WithinCityLoadLevel > kLevelCount - 1) return;
  ++CityLevels::WithinCityLoadLevel;
  WithInCityLevel();
  withInCityBol = true;
  LevelLoad(std::string(SceneNames::kLevelSelection));
}

void WithInCityLevels::LevelLoad(const std::string& sceneName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), sceneName, nullptr));
}
