/*
 * Runs a city-to-city level scene around one shared number, CityLevels::CityLoadedLevel, which
 * picks the group to show, is stored on a win and is raised for the next level. OnCreate shows the
 * group, and OnNextCity leads to NextCityLevel through a delayed call by name. UnlockCityLevel has
 * to run before NextCityLevel, because afterwards the number already means the following level.
 */
#include "game/levelselect/CityToCityLevels.h"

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

// CallLater finds NextCityLevel by the text given here, so a renamed operation must be renamed in
// OnNextCity too.
CityToCityLevels::CityToCityLevels() {
  DefineOperation("CityLevel", [this] { CityLevel(); });
  DefineOperation("UnlockCityLevel", [this] { UnlockCityLevel(); });
  DefineOperation("OnNextCity", [this] { OnNextCity(); });
  DefineOperation("NextCityLevel", [this] { NextCityLevel(); });
}

void CityToCityLevels::OnCreate() {
  instance = this;
  CityLevel();
}

void CityToCityLevels::OnDestroy() {
  // A controller that has since taken over the pointer keeps it.
  if (instance == this) instance = nullptr;
}

void CityToCityLevels::CityLevel() {
  LevelGroups::ActivateOnly(Newcitylevels, CityLevels::CityLoadedLevel, "CityToCityLevels", "city-to-city");
}

void CityToCityLevels::UnlockCityLevel() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write("CityToCityLevels.UnlockCityLevel: no preference store; progress not advanced");
    return;
  }
  StoredProgress::Advance(*store, StoredProgress::kCityToCity, CityLevels::CityLoadedLevel);
}

void CityToCityLevels::OnNextCity() {
  if (loadingpanel != nullptr) loadingpanel->SetActive(true);
  CallLater("NextCityLevel", kNextDelay);
  if (completePanel != nullptr) completePanel->SetActive(false);
  if (AdsManager::Instance != nullptr) {
    AdsManager::Instance->ShowInterstitialAd(InterstitialAdnetwork::VideoAdOrAdmobInterstitial);
  } else {
    engine::DebugLog::Write("CityToCityLevels.OnNextCity: no ad manager; no interstitial asked for");
  }
}

// At level 4 the number becomes 5 and the list is loaded; at 10 the menu is loaded and the number
// stays; at 11 or more nothing happens.
void CityToCityLevels::NextCityLevel() {
  if (CityLevels::CityLoadedLevel == kLevelCount) {
    LevelLoad(std::string(SceneNames::kMainMenu));
    return;
  }
  if (CityLevels::CityLoadedLevel > kLevelCount - 1) return;
  ++CityLevels::CityLoadedLevel;
  CityLevel();
  cityTocitybol = true;
  LevelLoad(std::string(SceneNames::kLevelSelection));
  engine::DebugLog::Write("CitytoCityNew NextLevel Increment");
}

void CityToCityLevels::LevelLoad(const std::string& sceneName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), sceneName, nullptr));
}
