/*
 * Handles the buttons and shared services of an in-level manager. The constructor binds button
 * names to handlers, which play the click sound and then resume, reload or leave the scene. Sound
 * and music calls go through the stored settings, and ad requests through the shared ad manager,
 * so a missing service skips that effect and the handler carries on.
 */
#include "game/hud/InterfaceManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "platform/PreferenceStore.h"

InterfaceManager::InterfaceManager() {
  // The lambda looks up the virtual OnStartGame only when the operation runs, so it reaches the
  // derived manager's version; this class has none to call during construction.
  DefineOperation("OnStartGame", [this] { OnStartGame(); });
  DefineOperation("OnResumeClick", [this] { OnResumeClick(); });
  DefineOperation("OnRestartClick", [this] { OnRestartClick(); });
  DefineOperation("OnMenuClick", [this] { OnMenuClick(); });
}

void InterfaceManager::Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void InterfaceManager::ShowPanels(bool gamePlay, bool pause, bool fail, bool complete) {
  Show(gamePlayPanel, gamePlay);
  Show(pauseMenuPanel, pause);
  Show(lvlFailPanel, fail);
  Show(lvlCompletePanel, complete);
}

bool InterfaceManager::StoredIs(const char* key, int value) const {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // Without a store even a comparison with 0 is false, so both sound and music calls are skipped.
  return store != nullptr && store->ReadInt(key) == value;
}

void InterfaceManager::ClickSound() {
  if (StoredIs("Sound", 1) && audioSourceForSound != nullptr) audioSourceForSound->Play();
}

void InterfaceManager::SetMusicVolume(float volume) {
  // With "Music" at any value but 1 the volume stays as it was; it is not set to 0.
  if (StoredIs("Music", 1) && audioSourceForMusic != nullptr) audioSourceForMusic->SetVolume(volume);
}

void InterfaceManager::RequestInterstitial(const char* moment) {
  if (AdsManager::Instance == nullptr) {
    engine::DebugLog::Write(TypeName() + "." + moment + ": no ad manager; no interstitial asked for");
    return;
  }
  AdsManager::Instance->ShowInterstitialAd(InterstitialAdnetwork::VideoAdOrAdmobInterstitial);
}

void InterfaceManager::RequestRewarded(RewardedAdnetwork adNetwork, const char* control) {
  if (AdsManager::Instance == nullptr) {
    engine::DebugLog::Write(TypeName() + "." + control + ": no ad manager; no rewarded video asked for");
    return;
  }
  AdsManager::Instance->ShowRewardedVideoAd(adNetwork);
}

void InterfaceManager::OnResumeClick() {
  SetMusicVolume(kResumedMusicVolume);
  ClickSound();
  OnStartGame();
  // Comes after OnStartGame, so play resumes at full speed whatever scale that step leaves.
  GetEngine().SetTimeScale(1.0f);
}

void InterfaceManager::OnRestartClick() {
  ClickSound();
  GetEngine().LoadScene(GetEngine().ActiveScene().BuildIndex());
  RequestInterstitial("OnRestartClick");
}

void InterfaceManager::OnMenuClick() {
  ClickSound();
  // Shown before the sequence starts, so the bar it fills is already on screen.
  Show(loadingPanel, true);
  NextLevel(std::string(SceneNames::kMainMenu));
  RequestInterstitial("OnMenuClick");
}

void InterfaceManager::NextLevel(const std::string& lvlName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), lvlName, loadingBar));
}
