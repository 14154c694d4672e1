#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// The controller of "MainMenu": the menu view with the stored cash, the sliding mode-selection,
/// settings and quit panels, the store button, the mode choice with its pending scene load, the
/// settings (music, sound, control scheme, graphics quality) and the outbound links.
///
/// Menu states (the panels slide as animation clips; none is a field of its own):
///  - main view:      menuPanel shown, play button up, menu buttons in;
///  - mode selection: OnPlayClick (or back from the garage): the mode panel slid in;
///  - settings:       OnSettingsClick: menu buttons out, settings panel in;
///  - quit panel:     OnQuitClick: menu buttons out, quit panel in;
///  - loading:        the store button or a mode choice: menuPanel hidden, loadingPanel shown. It
///                    ends only when the next scene replaces the menu; at most one pending load is
///                    started per menu scene (loadingLevel).
///
/// Every button operation begins with the click sound (one play of audioManagerForSound, only while
/// the stored "Sound" is 1), except SoundONclick (stores first, so the click is heard at once),
/// SoundOFFclick, NewQualitySet and GamepromoLinks, which play none.
///
/// Every field is set when the scene is built; null ones are skipped.
class MenuManager : public engine::Component {
 public:
  MenuManager();

  /// The menu controller of the current scene; set when the scene starts.
  static inline MenuManager* instance = nullptr;
  engine::SceneObject* menuPanel = nullptr;
  engine::SceneObject* loadingPanel = nullptr;
  /// The loading panel's bar (fill 0..1), driven by LoadScene.
  engine::Image* loadingBar = nullptr;
  /// Shows the stored cash.
  engine::Text* PlayerCash = nullptr;
  /// Clips "PlayButtonDown" / "PlayButtonUp".
  engine::Animation* playButon = nullptr;
  /// Clips "ButtonsSwipeLeft" / "ButtonsSwipeRight".
  engine::Animation* menuButtons = nullptr;
  /// Clips "SelectModeRight" (slide in) / "SelectModeLeft" (slide out), on each of the three panels.
  engine::Animation* selectModePanel = nullptr;
  engine::Animation* settingsPanel = nullptr;
  engine::Animation* quitPanel = nullptr;
  /// The menu music (a looping clip).
  engine::AudioSource* audioManagerForMusic = nullptr;
  /// The button click.
  engine::AudioSource* audioManagerForSound = nullptr;
  /// Settings toggles: the "on" object is shown while the setting is on, the "off" one while off.
  engine::SceneObject* musicON = nullptr;
  engine::SceneObject* musicOFF = nullptr;
  engine::SceneObject* soundON = nullptr;
  engine::SceneObject* soundOFF = nullptr;
  /// Shown instead of MainMenuQuitBtn when the menu opens on the mode selection.
  engine::SceneObject* modeBackQuitBtn = nullptr;
  engine::SceneObject* MainMenuQuitBtn = nullptr;
  /// The mode-selection panel's object, shown directly when coming back from the garage.
  engine::SceneObject* ModeSelection = nullptr;
  /// Control-scheme carousel: the arrows and the three displays (exactly one shown).
  engine::SceneObject* nextControlButton = nullptr;
  engine::SceneObject* prevControlButton = nullptr;
  engine::SceneObject* steeringWheel = nullptr;
  engine::SceneObject* tilt = nullptr;
  engine::SceneObject* buttons = nullptr;
  /// Quality carousel, built the same way.
  engine::SceneObject* nextQualityButton = nullptr;
  engine::SceneObject* prevQualityButton = nullptr;
  engine::SceneObject* lowQuality = nullptr;
  engine::SceneObject* mediumQuality = nullptr;
  engine::SceneObject* highQuality = nullptr;
  /// Outbound links (configuration of a release).
  std::string moreGamesLink;
  std::string rateUsLink;
  std::string privacyPolicyLink;
  /// Store pages of the two cross-promoted games, promotion targets 0 and 1.
  std::array<std::string, 2> promotionLinks;
  /// Carousel positions: 1 steering wheel, 2 tilt, 3 buttons; 1 low, 2 medium, 3 high. The arrows
  /// step them freely; only the steps of the carousel tables change anything.
  int controlCount = 1;
  int qualityCount = 3;
  /// A free-ride / career scene load is pending; a pending load has been started.
  bool levelFreeRideLoading = false;
  bool levelCareerLoading = false;
  bool loadingLevel = false;

  /// Carry-over flags, kept across scenes for the life of the process and never stored.
  /// The mode chosen last: "CareerRide" or "FreeRide" (parking). Never cleared.
  static inline std::string modeName;
  /// The garage was opened from the menu's store button in this run.
  static inline bool garagebol = false;
  /// Open the parking level list at once when the garage starts.
  static inline bool Parking = false;

  static constexpr const char* kCareerRide = "CareerRide";
  static constexpr const char* kFreeRide = "FreeRide";
  /// Engine quality levels of low, medium and high.
  static constexpr int kQualityLevels[3] = {1, 3, 5};

  // Main menu and mode selection.
  void OnPlayClick();
  void OnSettingsClick();
  void OnStoreClick();
  void OnQuitClick();
  void OnQuitYesClick();
  /// Requests an interstitial; the scene slides the quit panel out with its own binding.
  void OnQuitNoClick();
  void OnqiutBtn();
  void OnCareerClick();
  void OnFreeRideClick();
  void ModeBackClick();
  /// Resets the menu view: menu shown, loading hidden, pending loads cleared, time scale 1, the cash.
  void OnStartGame();
  /// The menu's scene-load sequence behind loadingBar.
  void LoadScene(const std::string& levelName);

  // Settings.
  /// Writes the missing defaults and makes the panel, the music and the quality level match the
  /// stored settings (both carousels' arrows included). An out-of-range "ControlCount" or "QualityCount" is
  /// replaced by the position of the stored scheme or quality, with one log line.
  void LoadPlayerData();
  void MusicONclick();
  void MusicOFFclick();
  void SoundONclick();
  void SoundOFFclick();
  void ControlNextClick();
  void ControlPrevClick();
  /// Direct choice: 0 steering wheel, 1 tilt, 2 buttons; other values do nothing after the click.
  /// Leaves controlCount and the arrows alone.
  void NewController(int Count);
  void QualityNextClick();
  void QualityPrevClick();
  /// Direct choice: 0 low, 1 medium, 2 high; other values do nothing at all (not even a click).
  void NewQualitySet(int QulCount);
  /// What the settings panel's direct-choice buttons do: NewController / NewQualitySet, then the
  /// carousel stands at the choice (its position and arrows), so its arrows never point past the
  /// end from the choice shown or step from a position the panel no longer shows. Other values
  /// do what the direct choice does with them.
  void ChooseScheme(int Count);
  void ChooseQuality(int QulCount);
  void SettingsBackClick();

  // Links.
  void OnMoreGamesClick();
  void OnRateUsClick();
  void OnPrivacyPolicyClick();
  /// Opens promotion target 0 or 1, without a click; other values do nothing.
  void GamepromoLinks(int i);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ClickSound();
  void ShowPanels(const char* playClip, const char* buttonsClip, engine::Animation* panel,
                  const char* panelClip);
  void RequestInterstitial(const char* control, int network);
  /// One arrow press of the control (quality false) or quality carousel, direction +1 or -1.
  void StepCarousel(bool quality, int direction);
  void StandCarouselAt(bool quality, int position);
  void ShowScheme(int position);
  void StoreScheme(int position);
  void ShowQuality(int position);
  void StoreQuality(int position);
  void OpenLink(const std::string& url, const char* what);
};
