#pragma once

#include <string>

#include "game/hud/InterfaceManager.h"

namespace engine {
class Animation;
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// The interface manager of the bus-stop levels ("NewCityLevel"): the driving HUD with the
/// countdown, cash, passenger count and mood display; the pause, fail, complete and loading
/// panels; the fade-out button that ends a stop; the click, music and horn audio sources. It
/// switches panels, sets the game time scale and the listener volume, asks for ads at fixed
/// moments and sends the level milestones. It decides nothing about the level itself: BusManager,
/// DropPassengers and CrashManager write its texts and ask for its panels.
///
/// The seven driving controls come from DrivingControls; resume, restart, menu, the loading
/// sequence, the click sound and the ad requests from InterfaceManager, shared with GUIManager.
///
/// Panel states:
///  - playing:  set-up, resume. HUD shown; pause, fail, complete, loading hidden; time scale 1;
///              listener volume 1;
///  - paused:   pause button. Pause panel only; listener 0; time scale 0.001 (delays stretch a
///              thousandfold, they do not stop);
///  - failed:   OnLevelFail. Fail panel only; listener 0; time scale unchanged;
///  - complete: OnLevelComplete. Complete panel only, fade-out button hidden; listener 0;
///  - leaving:  menu button. Loading panel shown over whatever was there.
///
/// Every field is set when the scene is built (null ones are skipped), except instance, engineBox,
/// allAudioSources and backMirrorBool, which the set-up finds.
class CityUIManager : public InterfaceManager {
 public:
  CityUIManager();

  /// The button that ends the hold at a stop.
  engine::SceneObject* fadeOutBtn = nullptr;
  /// The running bus-stop level's manager; published by OnStartGame.
  static inline CityUIManager* instance = nullptr;
  /// Laid out with the panels; no operation uses it.
  engine::SceneObject* lvlSelectionPanel = nullptr;
  /// The wrong-bay notice.
  engine::SceneObject* wrongParking = nullptr;
  /// The fail panel's line saying why the level failed; OnLevelFail writes failReason into it.
  engine::Text* failReasonText = nullptr;
  /// Why the level fails, set by whoever fails it just before OnLevelFail (the countdown, an
  /// obstacle); empty: kFailedLine.
  std::string failReason;
  static constexpr const char* kFailedLine = "The level was failed";
  static constexpr const char* kTimeOutLine = "The countdown ran out";
  /// Set by the scene only when the chosen level cannot be played: shown instead of the driving
  /// HUD, it says why and leads back to the menu.
  engine::SceneObject* levelUnavailablePanel = nullptr;
  /// The mood face and the mood bar (fill 0..1).
  engine::Image* moodIamge = nullptr;
  engine::Image* moodBar = nullptr;
  /// Picture names of the three faces.
  std::string happyMood = "HappyMood";
  std::string fearMood = "FearMood";
  std::string angryMood = "AngryMood";
  engine::Text* cashText = nullptr;
  engine::Text* noOfPassengerPickedText = nullptr;
  /// Holds the clip "CashMinusAnim", played when a crash costs cash.
  engine::Animation* cashMinusAnim = nullptr;
  /// Texts of the complete panel.
  engine::Text* finalCashText = nullptr;
  engine::Text* finalPassengers = nullptr;

  /// The stored within-city progress at which the level milestones are sent.
  static constexpr int kMilestoneLevel = 9;

  /// Publishes instance, time scale 1, the driving HUD back, listener volume 1.
  void OnStartGame() override;
  void OnPauseClick();
  /// Loads the named scene behind the loading bar, without showing the loading panel.
  void OnNextLevel(const std::string& levelName);
  /// The fail panel, its milestone and log line, once per failure: only while the level is still
  /// playing (BusManager::levelEnd), never after the finish halt or a win. Takes the player's
  /// control away and hides the stop's button.
  void OnLevelFail();
  /// The complete panel: copies the running cash text and passenger count onto it, advances the
  /// within-city progress, stops the countdown and mutes the listener. Writes no cash (the caller
  /// has credited it). Does nothing for a failed level, and nothing the second time.
  void OnLevelComplete();
  /// Shows / hides the button that ends the hold at a stop.
  void EnableFadeOutBtn();
  void DisableFadeOutBtn();
  /// The player ends the stop: BusManager releases the bus 1 s later.
  void OnFadeOutBtnClicked();
  /// Rewarded video from the video network, else the display network's. Grants nothing itself.
  void ShowRewarded();
  /// Rewarded video from the video network only. Grants nothing itself.
  void RewardedVideo();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
