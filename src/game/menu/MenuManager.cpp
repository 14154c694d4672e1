/*
 * Runs the main menu: panel animations, settings, links and the launch into career or free ride. A
 * mode button starts no load itself: it raises a launch flag, and OnFrame then picks the scene and
 * starts the load once, guarded by loadingLevel. Settings live in the preference store:
 * LoadPlayerData puts them on the screen, and changes are shown and written back. Scheme and
 * quality are each a carousel of positions 1 to 3, kept as three keys of which one is on, plus a
 * count that has to agree with them.
 */
#include "game/menu/MenuManager.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/garage/StoreManager.h"
#include "game/state/GameSettings.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void Play(engine::Animation* a, const char* clip) {
  if (a != nullptr) a->Play(clip);
}

// The one-hot keys of the two carousels, by position - 1.
constexpr const char* kSchemeKeys[3] = {GameSettings::kSteeringWheel, GameSettings::kTilt,
                                        GameSettings::kButtons};
// The order is shared with kQualityLevels and ShowQuality: position 1 is low, 2 medium, 3 high.
constexpr const char* kQualityKeys[3] = {GameSettings::kLow, GameSettings::kMedium, GameSettings::kHigh};

}  // namespace

MenuManager::MenuManager() {
  DefineOperation("OnPlayClick", [this] { OnPlayClick(); });
  DefineOperation("OnSettingsClick", [this] { OnSettingsClick(); });
  DefineOperation("OnStoreClick", [this] { OnStoreClick(); });
  DefineOperation("OnQuitClick", [this] { OnQuitClick(); });
  DefineOperation("OnQuitYesClick", [this] { OnQuitYesClick(); });
  DefineOperation("OnQuitNoClick", [this] { OnQuitNoClick(); });
  DefineOperation("OnqiutBtn", [this] { OnqiutBtn(); });
  DefineOperation("OnCareerClick", [this] { OnCareerClick(); });
  DefineOperation("OnFreeRideClick", [this] { OnFreeRideClick(); });
  DefineOperation("ModeBackClick", [this] { ModeBackClick(); });
  DefineOperation("SettingsBackClick", [this] { SettingsBackClick(); });
  DefineOperation("OnStartGame", [this] { OnStartGame(); });
  DefineOperation("LoadPlayerData", [this] { LoadPlayerData(); });
  DefineOperation("MusicONclick", [this] { MusicONclick(); });
  DefineOperation("MusicOFFclick", [this] { MusicOFFclick(); });
  DefineOperation("SoundONclick", [this] { SoundONclick(); });
  DefineOperation("SoundOFFclick", [this] { SoundOFFclick(); });
  DefineOperation("ControlNextClick", [this] { ControlNextClick(); });
  DefineOperation("ControlPrevClick", [this] { ControlPrevClick(); });
  DefineOperation("QualityNextClick", [this] { QualityNextClick(); });
  DefineOperation("QualityPrevClick", [this] { QualityPrevClick(); });
  DefineOperation("OnMoreGamesClick", [this] { OnMoreGamesClick(); });
  DefineOperation("OnRateUsClick", [this] { OnRateUsClick(); });
  DefineOperation("OnPrivacyPolicyClick", [this] { OnPrivacyPolicyClick(); });
}

void MenuManager::OnCreate() {
  instance = this;
  // A return from the garage opens straight on mode selection. The flag is lowered at once, so the
  // next plain start of the menu does not do the same.
  if (StoreManager::GaragetoMenu) {
    engine::DebugLog::Write("NexttoBAck");
    Show(ModeSelection, true);
    Show(MainMenuQuitBtn, false);
    Show(modeBackQuitBtn, true);
    StoreManager::GaragetoMenu = false;
  }
  LoadPlayerData();
  OnStartGame();
  // Full volume whatever the settings say: music and sound are turned off by not playing their
  // sources, not by this volume.
  GetEngine().Device().SetListenerVolume(1.0f);
}

void MenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuManager::ClickSound() {
  if (audioManagerForSound != nullptr &&
      GameSettings::IsOn(GetEngine().Service<platform::PreferenceStore>(), GameSettings::kSound)) {
    audioManagerForSound->Play();
  }
}

// Puts the launch flags back to idle as a group; a loadingLevel left raised would keep OnFrame
// from starting another load.
void MenuManager::OnStartGame() {
  Show(menuPanel, true);
  Show(loadingPanel, false);
  levelFreeRideLoading = false;
  levelCareerLoading = false;
  loadingLevel = false;
  GetEngine().SetTimeScale(1.0f);
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (PlayerCash != nullptr)
    PlayerCash->SetValue(
        std::to_string(store != nullptr ? StoredProgress::Read(*store, StoredProgress::kCash) : 0));
}

// Common part of the panel buttons. A null buttonsClip starts no animation on menuButtons, as in
// OnPlayClick, while the other callers pass a clip.
void MenuManager::ShowPanels(const char* playClip, const char* buttonsClip, engine::Animation* panel,
                             const char* panelClip) {
  ClickSound();
  Show(menuPanel, true);
  Play(playButon, playClip);
  if (buttonsClip != nullptr) Play(menuButtons, buttonsClip);
  Play(panel, panelClip);
  Show(loadingPanel, false);
}

void MenuManager::OnPlayClick() {
  ShowPanels("PlayButtonDown", nullptr, selectModePanel, "SelectModeRight");
}

void MenuManager::OnSettingsClick() {
  ShowPanels("PlayButtonDown", "ButtonsSwipeLeft", settingsPanel, "SelectModeRight");
}

void MenuManager::OnQuitClick() {
  ShowPanels("PlayButtonDown", "ButtonsSwipeLeft", quitPanel, "SelectModeRight");
}

void MenuManager::ModeBackClick() {
  ShowPanels("PlayButtonUp", "ButtonsSwipeRight", selectModePanel, "SelectModeLeft");
}

void MenuManager::SettingsBackClick() {
  ShowPanels("PlayButtonUp", "ButtonsSwipeRight", settingsPanel, "SelectModeLeft");
}

// network is an InterstitialAdnetwork passed as int and cast back unchecked, so callers hand over
// one of its enumerators. A missing ad manager costs a log line and the caller goes on, so a
// launch does not depend on an ad.
void MenuManager::RequestInterstitial(const char* control, int network) {
  if (AdsManager::Instance == nullptr) {
    engine::DebugLog::Write(std::string("MenuManager.") + control +
                            ": no ad manager; no interstitial asked for");
    return;
  }
  AdsManager::Instance->ShowInterstitialAd(static_cast<InterstitialAdnetwork>(network));
}

void MenuManager::OnQuitYesClick() {
  ClickSound();
  GetEngine().Device().Quit();
}

void MenuManager::OnQuitNoClick() {
  ClickSound();
  RequestInterstitial("OnQuitNoClick", static_cast<int>(InterstitialAdnetwork::AdmobInterstitial));
}

void MenuManager::OnqiutBtn() {
  ClickSound();
  RequestInterstitial("OnqiutBtn", static_cast<int>(InterstitialAdnetwork::VideoAdOrAdmobInterstitial));
}

void MenuManager::OnStoreClick() {
  ClickSound();
  Show(menuPanel, false);
  Show(loadingPanel, true);
  // Read later by OnFrame, where it sends a career launch to the level list instead of the garage,
  // and by OnFreeRideClick, where it raises Parking.
  garagebol = true;
  LoadScene(std::string(SceneNames::kGarage));
}

void MenuManager::OnCareerClick() {
  modeName = kCareerRide;
  ClickSound();
  Show(menuPanel, false);
  Show(loadingPanel, true);
  levelCareerLoading = true;
  RequestInterstitial("OnCareerClick", static_cast<int>(InterstitialAdnetwork::AdmobInterstitial));
}

void MenuManager::OnFreeRideClick() {
  modeName = kFreeRide;
  ClickSound();
  Show(menuPanel, false);
  Show(loadingPanel, true);
  levelFreeRideLoading = true;
  if (garagebol) Parking = true;
  RequestInterstitial("OnFreeRideClick", static_cast<int>(InterstitialAdnetwork::AdmobInterstitial));
}

// Career with garagebol loads the level list, career without it the garage, free ride the garage
// in either case. If both launch flags are up, career wins. loadingLevel is raised right after the
// load is started, since this runs every frame and would start it again.
void MenuManager::OnFrame() {
  if (levelCareerLoading && !loadingLevel) {
    if (garagebol) {
      LoadScene(std::string(SceneNames::kLevelSelection));
      loadingLevel = true;
      // Used up by this launch, so the next career launch goes through the garage unless the flag
      // is raised again.
      garagebol = false;
      engine::DebugLog::Write("LevelSelection");
    } else {
      LoadScene(std::string(SceneNames::kGarage));
      loadingLevel = true;
    }
  } else if (levelFreeRideLoading && !loadingLevel) {
    LoadScene(std::string(SceneNames::kGarage));
    loadingLevel = true;
    engine::DebugLog::Write(garagebol ? "LevelSelection" : "LevelSelection..Garage_F");
  }
}

void MenuManager::LoadScene(const std::string& levelName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), levelName, loadingBar));
}

// --- Settings ---------------------------------------------------------------------------------

void MenuManager::LoadPlayerData() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) {
    engine::DebugLog::Write("MenuManager.LoadPlayerData: no preference store; the settings are not shown");
    return;
  }
  // Comes before the reads, so defaults just written are shown in this same pass.
  const GameSettings::Written written = GameSettings::WriteDefaults(*store);
  const bool music = GameSettings::IsOn(*store, GameSettings::kMusic);
  if (music && audioManagerForMusic != nullptr) audioManagerForMusic->Play();
  Show(musicOFF, !music);
  Show(musicON, music);
  const bool sound = GameSettings::IsOn(*store, GameSettings::kSound);
  Show(soundOFF, !sound);
  Show(soundON, sound);
  if (written.controls) {
    Show(nextControlButton, true);
    Show(prevControlButton, false);
  }
  // A stored count outside 1..3 would leave the carousel stepping from nowhere; the shown scheme
  // says where it really stands.
  const auto position = [&](const char* countKey, int shown, const char* what) {
    // With the tilt key on and a stored 7, the log line is written and the result is 2. The stored
    // count stays 7 until the next choice is saved.
    const int stored = store->ReadInt(countKey);
    if (stored >= 1 && stored <= 3) return stored;
    engine::DebugLog::Write(std::string("MenuManager.LoadPlayerData: stored \"") + countKey + "\" " +
                            std::to_string(stored) + " is not 1 to 3; the " + what + " carousel stands at " +
                            std::to_string(shown));
    return shown;
  };
  // There is no break: should two keys be on, the later position wins, so wheel and buttons
  // together end at 3. With none on, this loop leaves the displays, the arrows and controlCount
  // alone.
  for (int p = 1; p <= 3; ++p) {
    if (!GameSettings::IsOn(*store, kSchemeKeys[p - 1])) continue;
    ShowScheme(p);
    // The arrows match the stored scheme, as the quality's do, so a stored "buttons" can be
    // stepped back from.
    Show(nextControlButton, p != 3);
    Show(prevControlButton, p != 1);
    controlCount = position(GameSettings::kControlCount, p, "control");
  }
  for (int p = 1; p <= 3; ++p) {
    if (!GameSettings::IsOn(*store, kQualityKeys[p - 1])) continue;
    GetEngine().Device().SetQualityLevel(kQualityLevels[p - 1]);
    ShowQuality(p);
    Show(nextQualityButton, p != 3);
    Show(prevQualityButton, p != 1);
    qualityCount = position(GameSettings::kQualityCount, p, "quality");
  }
}

void MenuManager::MusicONclick() {
  ClickSound();
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    store->WriteInt(GameSettings::kMusic, 1);
  if (audioManagerForMusic != nullptr) audioManagerForMusic->Play();
  Show(musicOFF, false);
  Show(musicON, true);
}

void MenuManager::MusicOFFclick() {
  ClickSound();
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    store->WriteInt(GameSettings::kMusic, 0);
  if (audioManagerForMusic != nullptr) audioManagerForMusic->Pause();
  Show(musicOFF, true);
  Show(musicON, false);
}

void MenuManager::SoundONclick() {
  // Written before the click, because ClickSound reads this key and would stay silent with the old
  // 0.
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    store->WriteInt(GameSettings::kSound, 1);
  ClickSound();
  Show(soundOFF, false);
  Show(soundON, true);
}

// Plays no click: the press turns the sound off.
void MenuManager::SoundOFFclick() {
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    store->WriteInt(GameSettings::kSound, 0);
  Show(soundOFF, true);
  Show(soundON, false);
}

void MenuManager::ShowScheme(int position) {
  Show(steeringWheel, position == 1);
  Show(tilt, position == 2);
  Show(buttons, position == 3);
}

void MenuManager::StoreScheme(int position) {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr) return;
  // Exactly one scheme is on: the four keys are saved together or not at all.
  platform::PreferenceStore::Transaction scheme(*store);
  // Position 2 writes 0, 1, 0 to the keys, and the count of 2 follows in the same transaction.
  for (int p = 1; p <= 3; ++p) store->WriteInt(kSchemeKeys[p - 1], p == position ? 1 : 0);
  store->WriteInt(GameSettings::kControlCount, position);
}

void MenuManager::ShowQuality(int position) {
  Show(lowQuality, position == 1);
  Show(mediumQuality, position == 2);
  Show(highQuality, position == 3);
}

// Without a store the quality still takes effect on the device, but nothing is kept for the next
// start. position indexes kQualityLevels, so it must be 1 to 3.
void MenuManager::StoreQuality(int position) {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store != nullptr) {
    // Exactly one quality is on: the four keys are saved together or not at all.
    platform::PreferenceStore::Transaction quality(*store);
    for (int p = 1; p <= 3; ++p) store->WriteInt(kQualityKeys[p - 1], p == position ? 1 : 0);
    store->WriteInt(GameSettings::kQualityCount, position);
  }
  // Set last, after the keys are stored.
  GetEngine().Device().SetQualityLevel(kQualityLevels[position - 1]);
}

// Moves the counter of the chosen carousel and hides the arrow that would lead past an end: at 1
// the previous one, at 3 the next one; at 2 both show. The choice itself is neither shown nor
// stored here.
void MenuManager::StandCarouselAt(bool quality, int position) {
  (quality ? qualityCount : controlCount) = position;
  Show(quality ? nextQualityButton : nextControlButton, position != 3);
  Show(quality ? prevQualityButton : prevControlButton, position != 1);
}

void MenuManager::StepCarousel(bool quality, int direction) {
  ClickSound();
  int& count = quality ? qualityCount : controlCount;
  count += direction;
  // Only the four steps of the carousel table change anything; others just move the counter.
  const bool inTable = direction > 0 ? (count == 2 || count == 3) : (count == 1 || count == 2);
  // From 1, next gives 2 and passes; from 2, prev gives 1 and passes. A next that lands on 4 or a
  // prev that lands on 0 ends here, before a key or a quality index is touched.
  if (!inTable) return;
  quality ? ShowQuality(count) : ShowScheme(count);
  StandCarouselAt(quality, count);
  quality ? StoreQuality(count) : StoreScheme(count);
}

void MenuManager::ControlNextClick() {
  StepCarousel(false, +1);
}

void MenuManager::ControlPrevClick() {
  StepCarousel(false, -1);
}

// Count is from 0, the carousel from 1, so 2 means buttons at position 3. The choice is shown and
// stored, but controlCount and the arrows are left to ChooseScheme.
void MenuManager::NewController(int Count) {
  ClickSound();
  if (Count < 0 || Count > 2) return;
  ShowScheme(Count + 1);
  StoreScheme(Count + 1);
}

void MenuManager::QualityNextClick() {
  StepCarousel(true, +1);
}

void MenuManager::QualityPrevClick() {
  StepCarousel(true, -1);
}

// Counts from 0 like NewController, but plays no click. The check also protects the index that
// StoreQuality takes into kQualityLevels.
void MenuManager::NewQualitySet(int QulCount) {
  if (QulCount < 0 || QulCount > 2) return;
  ShowQuality(QulCount + 1);
  StoreQuality(QulCount + 1);
}

// The direct choice plus the carousel: after it, the arrows step on from the chosen scheme. The
// range is tested again because NewController rejects a bad number without telling.
void MenuManager::ChooseScheme(int Count) {
  NewController(Count);
  if (Count >= 0 && Count <= 2) StandCarouselAt(false, Count + 1);
}

void MenuManager::ChooseQuality(int QulCount) {
  NewQualitySet(QulCount);
  if (QulCount >= 0 && QulCount <= 2) StandCarouselAt(true, QulCount + 1);
}

// --- Links --------------------------------------------------------------------------------------

void MenuManager::OpenLink(const std::string& url, const char* what) {
  engine::DebugLog::Write(std::string("MenuManager: opening the ") + what + " link " + url);
  GetEngine().Device().OpenUrl(url);
}

void MenuManager::OnMoreGamesClick() {
  ClickSound();
  OpenLink(moreGamesLink, "more games");
}

void MenuManager::OnRateUsClick() {
  ClickSound();
  OpenLink(rateUsLink, "rate us");
}

void MenuManager::OnPrivacyPolicyClick() {
  ClickSound();
  OpenLink(privacyPolicyLink, "privacy policy");
}

void MenuManager::GamepromoLinks(int i) {
  // Keeps i inside promotionLinks before the cast to an unsigned index; another number is ignored
  // without a log line.
  if (i != 0 && i != 1) return;
  OpenLink(promotionLinks[static_cast<std::size_t>(i)], "promotion");
}
