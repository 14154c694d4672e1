#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TimedSequence.h"
#include "game/state/LevelEnd.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
class Text;
class VehicleController;
}  // namespace engine

class GUIManager;

/// The controller on the player's bus in a city-to-city level ("CitytoCityNew"): the countdown the
/// bus must beat (one rewarded continue when it runs out, then failure), the halt at the level's
/// boarding stop (the waiting passengers walk to the bus, then the overlay of the next leg opens),
/// and the halt at the finish, where the finish passengers appear one per second and the complete
/// panel follows with the level's cash.
///
/// Level objects it expects: a stop volume tagged "BusStop" and a finish volume tagged
/// "FinishPoint", both with a box collider; cameras tagged "MainCamera" and "BusCam"; in
/// "CitytoCityNew", exactly one active LevelTimerCash (the chosen level's).
///
/// The level as the countdown sees it (LevelEnd keeps the outcome, which is decided once):
///  - driving:   the countdown runs; the player drives;
///  - paused:    GameController::isPaused (GUIManager's pause): the countdown stops outright;
///  - stop halt: controls off, the bus not frozen; the countdown runs; the boarding figures walk
///               (MoveToBus, NavmeshAgentScript); fade screen at 5 s, the overlay of the next leg at
///               7 s, whose button (ResumeJourney) gives the bus and the view back;
///  - offer:     the time is out the first time; the offer's bar drains while the player drives;
///  - finishing: the finish halt is accepted: controls off; the countdown runs on, but a time-out
///               can no longer open the offer or fail the level;
///  - complete:  NewCityCompletePanel, 6 s after the finish halt: the countdown stops (finished);
///  - failed:    the bar is empty: the fail panel is asked for once, isGameOver is set and the
///               bus can no longer be driven.
class GameController : public engine::Component {
 public:
  GameController();

  /// This controller, set at creation.
  static inline GameController* instance = nullptr;
  /// The scene's vehicle controller, looked up at creation.
  engine::VehicleController* carManager = nullptr;
  /// The scene's interface manager (looked up at creation when not set).
  GUIManager* uiManager = nullptr;
  /// The bus has halted in the "BusStop" volume and has not left it; read by the boarding figures.
  static inline bool isParked = false;
  /// The bus has halted at the finish.
  static inline bool isFinished = false;
  /// While true the countdown does not run: set when the level has failed, cleared at creation.
  static inline bool isGameOver = false;
  /// While true the countdown does not run; set by GUIManager's pause, cleared by its
  /// start-of-game step and at creation.
  static inline bool isPaused = false;
  /// Cleared at creation; nothing reads it.
  static inline bool isFilledImage = false;
  /// The time-out offer has been opened in this level.
  static inline bool NewFailedRWdPanelBool = false;
  /// The level is complete: the countdown stops.
  bool finished = false;
  /// Shown one per second from the finish halt on.
  std::vector<engine::SceneObject*> finishPassengers;
  /// Remaining time, seconds; in "CitytoCityNew" taken from the level's LevelTimerCash.
  float timer = 0.0f;
  /// The time-out offer: continue after a rewarded video.
  engine::SceneObject* NewFailedRewardedPanel = nullptr;
  /// The offer's bar (fill 0..1), which drains while the offer is open.
  engine::Image* filledImage = nullptr;
  /// The bar loses 2 / timerFillImg of its length per second (a full bar empties in 5 s).
  float timerFillImg = 10.0f;
  /// Texts of the complete panel.
  engine::Text* passengerText = nullptr;
  engine::Text* cashPriceText = nullptr;
  /// The numbers ShowLevelCompletePanel uses.
  std::int32_t passengers = 0;
  std::int32_t cashPrice = 0;
  /// Whole minutes and seconds (0..60) last shown.
  float timerMin = 0.0f;
  float timerSec = 0.0f;

  /// Halts at or below this speed are accepted, km/h.
  static constexpr float kHaltSpeed = 2.0f;
  /// Seconds added by the rewarded continue.
  static constexpr float kRewardSeconds = 200.0f;
  /// Delays after a stop halt: the fade screen, then the overlay of the next leg, seconds.
  static constexpr double kFadeInDelay = 5.0;
  static constexpr double kOverlayDelay = 7.0;
  /// Delay from the finish halt to the complete panel, seconds.
  static constexpr double kCompleteDelay = 6.0;
  /// Between two finish passengers, seconds.
  static constexpr double kFinishPassengerInterval = 1.0;

  /// Opens the time-out offer once per level.
  void LevelFailedRwdPanel();
  /// Bound to the offer's control: 200 s more and the offer closes. Nothing once the level has ended.
  void Onrewarded();
  /// The finish passengers, one per second.
  engine::TimedSequence Finish();
  /// 5 s after the stop halt: the fade screen, and the overlay catches pointer input.
  void ShowFadeIn();
  /// 7 s after the stop halt: the overlay of the next leg (GUIManager::OnLevelSelection), while the
  /// level is still playing.
  void ShowLevelSelectionPanel();
  /// The overlay's button: the HUD, the driving view and the bus back to the player, the fade
  /// screen cleared. Does nothing after the finish halt or once the level has ended.
  void ResumeJourney();
  /// 6 s after the finish halt: completes the level with the LevelTimerCash numbers.
  void NewCityCompletePanel();
  /// Completes the level with cashPrice and passengers; leaves the countdown running.
  void ShowLevelCompletePanel();
  /// GUIManager::OnLevelFail.
  void ShowLevelFailPanel();

  /// Switches the camera of the active object with the tag on or off (the driving view "MainCamera",
  /// the stop view "BusCam"); the objects stay active so that both can be found again.
  static void SetCamera(engine::Engine& e, const char* tag, bool enabled);

  /// How the level stands: playing, finishing, won or failed.
  const LevelEnd& Outcome() const { return end_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Countdown(float dt);
  /// Wins the level once: the complete panel, the cash credited, the panel's numbers. False when the
  /// level had already ended.
  bool Complete(std::int32_t cash, std::int32_t passengerCount);
  float BusSpeed() const;
  void StopBus();

  LevelEnd end_;
};
