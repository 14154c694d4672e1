#pragma once

#include <string>

#include "game/ads/AdNetworkChoices.h"
#include "game/hud/DrivingControls.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// What the two in-level interface managers share: the bus-stop levels' CityUIManager and the
/// GUIManager of the city-to-city, parking and level-selection scenes. Both derive from it (and,
/// through it, from the seven driving controls of DrivingControls).
///
/// Shared here, and identical in both: resume, restart, menu, the scene-load sequence behind the
/// loading bar, the click sound, the music volume, and the ad requests. Each manager keeps its own
/// start-of-game step (OnStartGame), pause, fail and complete panels and set-up, because those are
/// exactly where the two differ; GUIManager.h lists the differences one by one.
///
/// Every field is set when the scene is built (null ones are skipped), except allAudioSources,
/// which the managers' set-up finds.
class InterfaceManager : public DrivingControls {
 public:
  InterfaceManager();

  /// The driving HUD, shown while playing.
  engine::SceneObject* gamePlayPanel = nullptr;
  engine::SceneObject* pauseMenuPanel = nullptr;
  engine::SceneObject* lvlFailPanel = nullptr;
  engine::SceneObject* lvlCompletePanel = nullptr;
  /// Shown while the main menu is loaded.
  engine::SceneObject* loadingPanel = nullptr;
  /// The bar on the loading panel (fill 0..1), driven by the scene-load sequence.
  engine::Image* loadingBar = nullptr;
  /// The fade screen played when the bus is held at a stop; carries an Animation and a
  /// CanvasGroup.
  engine::SceneObject* fadeInScreen = nullptr;
  /// The object tagged "AudioSources", found by the set-up; nothing reads it.
  engine::SceneObject* allAudioSources = nullptr;
  /// Countdown minutes and seconds, written by the level's controller.
  engine::Text* timerMinText = nullptr;
  engine::Text* timerSecText = nullptr;
  /// The level's music (a looping clip).
  engine::AudioSource* audioSourceForMusic = nullptr;

  /// Game time scale while paused: delays stretch a thousandfold, they do not stop.
  static constexpr float kPausedTimeScale = 0.001f;
  /// Music volume on the pause panel and after resuming.
  static constexpr float kPausedMusicVolume = 1.0f;
  static constexpr float kResumedMusicVolume = 0.5f;

  /// The start-of-game step; each manager has its own.
  virtual void OnStartGame() = 0;
  /// Music volume 0.5 (with "Music" on), click sound, OnStartGame, time scale 1.
  void OnResumeClick();
  /// Click sound; reloads the current scene at once by its build index (no loading panel); asks
  /// for an interstitial. The time scale is left alone: the reloaded scene's set-up puts it to 1.
  void OnRestartClick();
  /// Click sound; shows the loading panel and loads "MainMenu" behind the loading bar; asks for an
  /// interstitial.
  void OnMenuClick();
  /// The scene-load sequence driving loadingBar.
  void NextLevel(const std::string& lvlName);

 protected:
  /// One play of audioSourceForSound, only when the stored "Sound" is 1.
  void ClickSound();
  /// The music's volume, only when the stored "Music" is 1.
  void SetMusicVolume(float volume);
  /// The stored integer under key equals value (false without a store).
  bool StoredIs(const char* key, int value) const;
  /// An interstitial from the ad manager's shared instance; without one, one log line naming the
  /// moment.
  void RequestInterstitial(const char* moment);
  void RequestRewarded(RewardedAdnetwork adNetwork, const char* control);
  /// Shows or hides the four panels of play (null ones are skipped).
  void ShowPanels(bool gamePlay, bool pause, bool fail, bool complete);
  /// Shows or hides one object (null is skipped).
  static void Show(engine::SceneObject* o, bool shown);
};
