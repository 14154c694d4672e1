/*
 * Plays the within-city set from the static CityLevels::WithinCityLoadLevel. That number selects
 * the active group on creation, goes to the stored progress when UnlockWithinCityLvl is called,
 * and is raised by WithCityOnNext on the way back to the list. A win must therefore be stored
 * before the delayed WithCityOnNext runs, or the progress call would see the next level's number.
 */
#include "game/levelselect/WithInCityLevels.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/LevelGroups.h"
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
  // Set before the groups are switched, so code that runs as the chosen group is activated already
  // finds this controller.
  instance = this;
  WithInCityLevel();
}

void WithInCityLevels::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WithInCityLevels::WithInCityLevel() {
  LevelGroups::ActivateOnly(WithinCityLvlAry, CityLevels::WithinCityLoadLevel, "WithInCityLevels", "within-city");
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
  // The name must match the operation defined in the constructor; the loading panel covers the
  // wait of kNextDelay seconds.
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
  // Raised only on the path to the list; after level 10 the flag is left alone.
  withInCityBol = true;
  LevelLoad(std::string(SceneNames::kLevelSelection));
}

void WithInCityLevels::LevelLoad(const std::string& sceneName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), sceneName, nullptr));
}
