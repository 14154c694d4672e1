/*
 * Moves a bus-stop level's panels, time scale and listener volume through start, pause, failure
 * and completion. Set-up ends in OnStartGame, which publishes the static instance and establishes
 * the playing state that the later handlers change. The two end handlers first ask the shared
 * BusManager::levelEnd and leave the panels alone when it refuses. Buttons reach the handlers
 * through the operations registered by name in the constructor; OnNextLevel, which takes a level
 * name, is not registered there.
 */
#include "game/hud/CityUIManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/LevelMilestones.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

CityUIManager::CityUIManager() {
  DefineOperation("OnPauseClick", [this] { OnPauseClick(); });
  DefineOperation("OnLevelFail", [this] { OnLevelFail(); });
  DefineOperation("OnLevelComplete", [this] { OnLevelComplete(); });
  DefineOperation("EnableFadeOutBtn", [this] { EnableFadeOutBtn(); });
  DefineOperation("DisableFadeOutBtn", [this] { DisableFadeOutBtn(); });
  DefineOperation("OnFadeOutBtnClicked", [this] { OnFadeOutBtnClicked(); });
  DefineOperation("ShowRewarded", [this] { ShowRewarded(); });
  DefineOperation("RewardedVideo", [this] { RewardedVideo(); });
}

void CityUIManager::OnCreate() {
  if (StoredIs(StoredProgress::kWithinCity, kMilestoneLevel))
    LevelMilestones::Send(kMilestoneLevel, "StartLevel ");
  allAudioSources = GetEngine().FindWithTag("AudioSources");
  if (StoredIs("Music", 1) && audioSourceForMusic != nullptr) audioSourceForMusic->Play();
  GetEngine().Device().SetListenerVolume(StoredIs("Sound", 1) ? 1.0f : 0.0f);
  HideBackMirror();
  GearD();
  // Puts the listener back to full volume whatever "Sound" says: the setting acts through the
  // click sound and the horn only.
  OnStartGame();
  // The vehicle lookup can come last because GearD above works through gearBox and does not need
  // engineBox.
  FindEngineBox();
}

void CityUIManager::OnDestroy() {
  // Another manager may have published itself since, so the pointer is cleared only by its current
  // holder.
  if (instance == this) instance = nullptr;
}

// Resume comes through here as well as set-up, so this has to lift the pause's time scale and
// mute, not just arrange the panels.
void CityUIManager::OnStartGame() {
  instance = this;
  GetEngine().SetTimeScale(1.0f);
  // A level that cannot be played shows why instead of a HUD with nothing to drive.
  Show(gamePlayPanel, levelUnavailablePanel == nullptr);
  Show(levelUnavailablePanel, true);
  Show(pauseMenuPanel, false);
  Show(lvlFailPanel, false);
  Show(lvlCompletePanel, false);
  Show(loadingPanel, false);
  GetEngine().Device().SetListenerVolume(1.0f);
}

void CityUIManager::OnPauseClick() {
  SetMusicVolume(kPausedMusicVolume);
  ClickSound();
  Show(gamePlayPanel, false);
  Show(pauseMenuPanel, true);
  Show(lvlFailPanel, false);
  Show(lvlCompletePanel, false);
  GetEngine().Device().SetListenerVolume(0.0f);
  RequestInterstitial("OnPauseClick");
  GetEngine().SetTimeScale(kPausedTimeScale);
}

void CityUIManager::OnNextLevel(const std::string& levelName) {
  ClickSound();
  NextLevel(levelName);
  RequestInterstitial("OnNextLevel");
}

void CityUIManager::OnLevelFail() {
  // Once per failure, and never after the finish halt or a win.
  if (!BusManager::levelEnd.Fail()) return;
  if (BusManager::instance != nullptr) BusManager::instance->OnLevelEnded();
  if (failReasonText != nullptr) failReasonText->SetValue(failReason.empty() ? kFailedLine : failReason);
  // The stop's button would release a bus that no longer counts.
  Show(fadeOutBtn, false);
  Show(gamePlayPanel, false);
  Show(pauseMenuPanel, false);
  Show(lvlFailPanel, true);
  Show(lvlCompletePanel, false);
  if (StoredIs(StoredProgress::kWithinCity, kMilestoneLevel))
    LevelMilestones::Send(kMilestoneLevel, "FailedLevel ");
  GetEngine().Device().SetListenerVolume(0.0f);
}

void CityUIManager::OnLevelComplete() {
  // A failed level never shows the complete panel; a won one shows it once.
  if (BusManager::LevelCompleteBol) return;
  // Won() accepts a win that is already recorded. Win() is tried only otherwise, and its refusal
  // ends the call before any panel changes. LevelCompleteBol is set further down, so a later call
  // stops at the test above.
  if (!BusManager::levelEnd.Won() && !BusManager::levelEnd.Win()) return;
  if (BusManager::instance != nullptr) BusManager::instance->OnLevelEnded();
  Show(gamePlayPanel, false);
  Show(pauseMenuPanel, false);
  Show(lvlFailPanel, false);
  Show(fadeOutBtn, false);
  Show(lvlCompletePanel, true);
  GetEngine().Device().SetListenerVolume(0.0f);
  // Copies the text as displayed at this moment, so the caller must have written the final cash
  // into cashText before calling; later changes do not reach the complete panel.
  if (finalCashText != nullptr && cashText != nullptr) finalCashText->SetValue(cashText->Value());
  if (finalPassengers != nullptr) finalPassengers->SetValue(std::to_string(DropPassengers::totalPassengers));
  // The unlock runs before the milestone check at the end, so that check compares 9 with the
  // stored progress as the unlock left it. Without a level list the panel still shows and only the
  // progress stays put.
  if (WithInCityLevels::instance != nullptr) {
    WithInCityLevels::instance->UnlockWithinCityLvl();
  } else {
    engine::DebugLog::Write(
        "CityUIManager.OnLevelComplete: no WithInCityLevels in the scene; progress not advanced");
  }
  BusManager::LevelCompleteBol = true;
  if (StoredIs(StoredProgress::kWithinCity, kMilestoneLevel))
    LevelMilestones::Send(kMilestoneLevel, "CompletedLevel ");
}

void CityUIManager::EnableFadeOutBtn() {
  Show(fadeOutBtn, true);
}

void CityUIManager::DisableFadeOutBtn() {
  Show(fadeOutBtn, false);
}

void CityUIManager::OnFadeOutBtnClicked() {
  // The bus is looked up at each press. The button is hidden and the ad requested even when no bus
  // is found, so the HUD does not keep a button that has nothing to release.
  if (auto* bus = GetEngine().FindComponent<BusManager>()) {
    bus->OnFadeOutBtnClicked();
  } else {
    engine::DebugLog::Write("CityUIManager.OnFadeOutBtnClicked: no BusManager in the scene");
  }
  DisableFadeOutBtn();
  RequestInterstitial("OnFadeOutBtnClicked");
}

void CityUIManager::ShowRewarded() {
  RequestRewarded(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial,
                  "ShowRewarded");
}

void CityUIManager::RewardedVideo() {
  RequestRewarded(RewardedAdnetwork::VideoAdRewarded, "RewardedVideo");
}
