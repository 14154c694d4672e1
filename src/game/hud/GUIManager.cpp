/*
 * Switches the panels of the city-to-city, parking and level-selection scenes, along with the time
 * scale, the listener volume and the static GameController::isPaused. Set-up fills the cash text,
 * finds the vehicle and ends in OnStartGame, which also undoes a pause. Completion picks the
 * progress to advance by MenuManager::modeName and then checks that mode's milestone. The progress
 * itself belongs to other components, reached by type name for parking and through a static
 * pointer for city-to-city.
 */
#include "game/hud/GUIManager.h"

#include <charconv>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/GameController.h"
#include "game/route/LevelMilestones.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

GUIManager::GUIManager() {
  DefineOperation("OnPauseClick", [this] { OnPauseClick(); });
  DefineOperation("OnLevelFail", [this] { OnLevelFail(); });
  DefineOperation("OnLevelComplete", [this] { OnLevelComplete(); });
  DefineOperation("OnLevelSelection", [this] { OnLevelSelection(); });
  DefineOperation("OnFailedrewarded", [this] { OnFailedrewarded(); });
}

void GUIManager::OnCreate() {
  if (StoredIs(StoredProgress::kCityToCity, kMilestoneLevel))
    LevelMilestones::Send(kMilestoneLevel, "StartLevel ");
  if (TotalCash != nullptr) {
    auto* store = GetEngine().Service<platform::PreferenceStore>();
    // Reads 0 when there is no preference store.
    TotalCash->SetValue(
        std::to_string(store != nullptr ? StoredProgress::Read(*store, StoredProgress::kCash) : 0));
  }
  allAudioSources = GetEngine().FindWithTag("AudioSources");
  FindEngineBox();
  if (StoredIs("Music", 1) && audioSourceForMusic != nullptr) audioSourceForMusic->Play();
  GetEngine().Device().SetListenerVolume(StoredIs("Sound", 1) ? 1.0f : 0.0f);
  HideBackMirror();
  GearD();
  // Puts the listener back to full volume whatever "Sound" says: the setting acts through the
  // click sound and the horn only.
  OnStartGame();
}

void GUIManager::OnStartGame() {
  // The four flags stand for the HUD, pause, fail and complete panels, in that order. The loading
  // panel is not among them and needs its own call.
  ShowPanels(true, false, false, false);
  Show(loadingPanel, false);
  GetEngine().Device().SetListenerVolume(1.0f);
  GameController::isPaused = false;
  GetEngine().SetTimeScale(1.0f);
}

void GUIManager::OnPauseClick() {
  SetMusicVolume(kPausedMusicVolume);
  ClickSound();
  ShowPanels(false, true, false, false);
  GetEngine().Device().SetListenerVolume(0.0f);
  // The paused time scale slows time without stopping it, so the countdown needs this flag to
  // halt.
  GameController::isPaused = true;
  GetEngine().SetTimeScale(kPausedTimeScale);
  RequestInterstitial("OnPauseClick");
}

std::optional<int> GUIManager::FirstNumberIn(const std::string& text) {
  // Takes the first run of digits and ignores signs: "Level12b3" gives 12 and "Level-3" gives 3.
  const auto begin = text.find_first_of("0123456789");
  if (begin == std::string::npos) return std::nullopt;
  auto end = text.find_first_not_of("0123456789", begin);
  // When the digits reach the end of the text the search yields npos, which must become the length
  // before it is used as an offset.
  if (end == std::string::npos) end = text.size();
  int n = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, n);
  // A run too large for int is rejected whole: "99999999999" gives no number, not a shortened one.
  if (ec != std::errc{} || ptr != text.data() + end) return std::nullopt;
  return n;
}

void GUIManager::OnNextLevel(const std::string& levelName) {
  ClickSound();
  NextLevel(levelName);
  // The optional tests for presence, not for a nonzero value, so a level numbered 0 still sends
  // its event. The load has been requested by now whether or not a number is found.
  if (auto n = FirstNumberIn(levelName)) {
    engine::DebugLog::Write(std::to_string(*n));
    StandardAnalyticsEvents::LevelCompleteEvent(*n);
  } else {
    engine::DebugLog::Write("GUIManager.OnNextLevel: no level number in \"" + levelName +
                            "\"; no level-complete event sent");
  }
  RequestInterstitial("OnNextLevel");
}

// Leaves the time scale and isPaused as they are, so the level behind the panel runs on unless the
// caller stops it.
void GUIManager::OnLevelFail() {
  engine::DebugLog::Write("LevelFailed");
  ShowPanels(false, false, true, false);
  if (StoredIs(StoredProgress::kCityToCity, kMilestoneLevel))
    LevelMilestones::Send(kMilestoneLevel, "Failed ");
  GetEngine().Device().SetListenerVolume(1.0f);
}

// Call it once per win, since each call runs the unlock of the current mode again.
void GUIManager::OnLevelComplete() {
  ShowPanels(false, false, false, true);
  if (MenuManager::modeName == "FreeRide") {
    UnlockParkingLevel();
    if (StoredIs(StoredProgress::kParking, kParkingMilestoneLevel))
      LevelMilestones::Send(kParkingMilestoneLevel, "CompletedLevel ");
  }
  if (MenuManager::modeName == "CareerRide") {
    engine::DebugLog::Write("CitytoCityNew LevelComplete");
    // Comes before the milestone check so that 9 is compared with the stored progress as the
    // unlock left it.
    UnlockCityToCityLevel();
    if (StoredIs(StoredProgress::kCityToCity, kMilestoneLevel))
      LevelMilestones::Send(kMilestoneLevel, "Completed ");
  }
  GetEngine().Device().SetListenerVolume(0.0f);
}

void GUIManager::UnlockParkingLevel() {
  // The parking scene's level controller (BusLevelLoad) offers its unlock as an operation; it is
  // reached by name so that this manager also serves scenes without one.
  for (engine::Component* c : GetEngine().FindComponents<engine::Component>()) {
    // The first active controller offering the operation is used and the search ends there, so
    // progress advances once even if several match.
    if (c->TypeName() == "BusLevelLoad" && c->IsActiveAndEnabled() && c->HasOperation("UnlockLevel")) {
      c->RunOperation("UnlockLevel");
      return;
    }
  }
  engine::DebugLog::Write(
      "GUIManager.OnLevelComplete: no BusLevelLoad in the scene; parking progress not advanced");
}

void GUIManager::UnlockCityToCityLevel() {
  // A missing level list costs only the progress: the complete panel is already up, and the
  // milestone check still follows.
  if (CityToCityLevels::instance == nullptr) {
    engine::DebugLog::Write(
        "GUIManager.OnLevelComplete: no CityToCityLevels in the scene; city-to-city progress not advanced");
    return;
  }
  CityToCityLevels::instance->UnlockCityLevel();
}

void GUIManager::OnLevelSelection() {
  ShowPanels(false, false, false, false);
  // The selection overlay is not one of the four panels cleared above, so it is shown separately.
  Show(modeSelectionPanel, true);
}

void GUIManager::OnFailedrewarded() {
  // Only places the request; this handler grants no reward and changes no panel.
  RequestRewarded(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial,
                  "OnFailedrewarded");
}
