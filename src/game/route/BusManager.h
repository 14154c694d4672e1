#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "game/state/LevelEnd.h"

namespace engine {
class Image;
class RigidBody;
class SceneObject;
class VehicleController;
}  // namespace engine

class CityUIManager;

/// The controller on the player's bus in a bus-stop level ("NewCityLevel").
///
/// It runs the level's countdown (one rewarded continue, then failure), decides whether the bus has
/// halted correctly at a passenger stop (inside the stop's trigger volume, at 2 km/h or less, with
/// the parking ray last on the right bay), takes the halt at the finish, and freezes the bus,
/// switches the camera and fades around each stop. It publishes what happened in class-level flags
/// that DropPassengers reads each frame.
///
/// Level objects it expects: stop volumes tagged "PassengerStop" and named "BusStop1".."BusStop7";
/// a finish volume tagged "Finish" with a box collider; parking bays tagged "RightParking" or
/// "WrongParking"; cameras tagged "MainCamera" and "BusCam".
///
/// The bus's state as the countdown sees it:
///  - driving: the countdown runs;
///  - stop halt: frozen, stop camera, sound off; the countdown holds while the passenger exchange
///    runs (DropPassengers::isArrived) and from FadeIn until FadeOut;
///  - finishing: the finish halt was accepted (only after the last stop, with time left); controls
///    off, not frozen; the countdown stops, so a time-out can no longer fail the level;
///  - offer: the time is out the first time; the offer's bar drains; the finish is not taken;
///  - failed: the bar is empty; the fail panel is asked for once, control is taken away and
///    nothing the bus does counts any more.
/// How the level ends is decided by levelEnd alone, exactly once.
class BusManager : public engine::Component {
 public:
  BusManager();

  /// The running bus-stop controller; set at creation.
  static inline BusManager* instance = nullptr;
  /// The countdown may run; false from a stop's FadeIn until its FadeOut.
  bool timeStart = true;
  /// The bus's vehicle controller, looked up at creation.
  engine::VehicleController* busManager = nullptr;
  /// Marker from which the parking ray is cast, backwards along the bus.
  engine::SceneObject* ray = nullptr;
  /// The driving camera ("MainCamera") and the stop camera ("BusCam"), looked up at creation.
  engine::SceneObject* mainCam = nullptr;
  engine::SceneObject* busCam = nullptr;
  /// The time-out offer: continue after a rewarded video.
  engine::SceneObject* FailedRewardedPanel = nullptr;
  /// The level's interface manager.
  CityUIManager* uiManager = nullptr;
  /// Remaining time, seconds. In "NewCityLevel" it comes from the active level's WithInCity.
  float timer = 0.0f;
  /// Whole minutes and seconds (0..60) last shown.
  float timerMin = 0.0f;
  float timerSec = 0.0f;
  /// Name of the stop volume of the last accepted halt (read only after a halt wrote it).
  static inline std::string busStopName;
  /// A stop halt has been accepted in this level.
  static inline bool isParked = false;
  /// The parking ray's last verdict: true after "RightParking", false after "WrongParking"; none
  /// (false) again whenever the bus enters a stop's volume.
  static inline bool okParked = false;
  /// The bus has halted at the finish and DropPassengers has not yet taken note.
  static inline bool isFinished = false;
  /// The time-out offer has been shown in this level.
  static inline bool FailedRWdPanelBool = false;
  /// The level is complete (set by CityUIManager::OnLevelComplete); stops the countdown.
  static inline bool LevelCompleteBol = false;
  /// Stop halts accepted so far in this level.
  static inline int busStopCount = 0;
  /// How the running bus-stop level ends: exactly once, won or failed. Reset at set-up.
  static inline LevelEnd levelEnd;
  /// The bar on the time-out offer (fill 0..1); drains while the time is out.
  engine::Image* filledImage = nullptr;
  /// The bar loses 2 / timerFillImg of its length per second (a full bar empties in 5 s).
  float timerFillImg = 10.0f;
  /// Figures that leave the bus at stops, created at frontDoorDropPoint.
  std::vector<engine::ObjectTemplate> passengersToDrop;
  engine::SceneObject* frontDoorDropPoint = nullptr;
  /// Figures at this bus's doors; hidden at level start.
  std::vector<engine::SceneObject*> frontDoorPassengers;
  std::vector<engine::SceneObject*> backDoorPassengers;

  /// Halts at or below this speed are accepted, km/h.
  static constexpr float kHaltSpeed = 2.0f;
  /// Length of the parking ray, metres.
  static constexpr float kParkingRayLength = 7.0f;
  /// The bay the parking ray found at the last physics step (null: none, or something else). The
  /// ray is cast only in steps after one in which the bus touched a stop's volume: its verdict
  /// counts only there, and is cleared whenever the bus enters one.
  const engine::SceneObject* RayBay() const { return rayBay_; }
  /// Delays of the stop's fade-in after the halt and of the release after the button, seconds.
  static constexpr double kFadeInDelay = 2.5;
  static constexpr double kFadeOutDelay = 1.0;
  /// Seconds added by the rewarded continue.
  static constexpr float kRewardSeconds = 200.0f;

  /// Steering input from the stored control scheme, flag reset, countdown source.
  void LoadData();
  void SwitchCamFromBusToStop();
  void SwitchCamFromStopToBus();
  /// 2.5 s after a stop halt: holds the countdown, plays the fade screen, shows the fade-out button.
  void FadeIn();
  /// From the fade-out button: schedules FadeOut after 1 s.
  void OnFadeOutBtnClicked();
  /// Releases the bus held at a stop.
  void FadeOut();
  /// Opens the time-out offer, once per level.
  void LevelFailedRwdPanel();
  void ShowLevelFailPanel();
  /// Bound to the offer's control: 200 s more and the offer closes.
  void Onrewarded();
  /// From the level's panels once the level has ended: the offer closes, pending stop fades are
  /// dropped and the player's control is taken away for good.
  void OnLevelEnded();

  /// A whole number as the countdown shows it: at least two digits ("07", "12").
  static std::string TwoDigits(float whole);
  /// Whole minutes and the seconds remainder rounded to the nearest whole number, halves to even.
  static void SplitCountdown(float seconds, float& minutes, float& secs);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool verdict_ = false;  // the ray has found a bay of the stop the bus is in
  const engine::SceneObject* rayBay_ = nullptr;
  bool inStopZone_ = false;  // the last physics step reported the bus in a "PassengerStop" volume
  void Countdown(float dt);
  // The finish counts only after the last stop and while the time is not out.
  bool FinishIsLive() const;
  // The vehicle controller's part in the halts.
  float BusSpeed() const;
  void StopBus();
  void SetBusControl(bool enabled);
  void SetUpVehicle();
  engine::RigidBody* Body() const;

  // Stops of the active level before the finish (its WithInCity); 0 when there is none.
  int stopsInLevel_ = 0;
  // The active level has data to play (false in "NewCityLevel" without a level configuration).
  bool playable_ = true;
  // The fail panel has been asked for at this time-out.
  bool failRequested_ = false;
};
