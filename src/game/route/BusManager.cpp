#include "game/route/BusManager.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/CityUIManager.h"
#include "game/hud/CountdownText.h"
#include "game/route/DropPassengers.h"
#include "game/route/LevelMilestones.h"
#include "game/route/SteeringScheme.h"
#include "game/route/WithInCity.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

bool StoredParkingLevelIs19(engine::Engine& e) {
  auto* store = e.Service<platform::PreferenceStore>();
  return store != nullptr && store->ReadInt(StoredProgress::kParking) == 19;
}

}  // namespace

BusManager::BusManager() {
  DefineOperation("LoadData", [this] { LoadData(); });
  DefineOperation("SwitchCamFromBusToStop", [this] { SwitchCamFromBusToStop(); });
  DefineOperation("SwitchCamFromStopToBus", [this] { SwitchCamFromStopToBus(); });
  DefineOperation("FadeIn", [this] { FadeIn(); });
  DefineOperation("OnFadeOutBtnClicked", [this] { OnFadeOutBtnClicked(); });
  DefineOperation("FadeOut", [this] { FadeOut(); });
  DefineOperation("LevelFailedRwdPanel", [this] { LevelFailedRwdPanel(); });
  DefineOperation("ShowLevelFailPanel", [this] { ShowLevelFailPanel(); });
  DefineOperation("Onrewarded", [this] { Onrewarded(); });
}

void BusManager::OnCreate() {
  instance = this;
  FailedRWdPanelBool = false;
  SetUpVehicle();
  if (uiManager == nullptr) uiManager = GetEngine().FindComponent<CityUIManager>();
  LoadData();
  mainCam = GetEngine().FindWithTag("MainCamera");
  busCam = GetEngine().FindWithTag("BusCam");
  SwitchCamFromStopToBus();
  if (StoredParkingLevelIs19(GetEngine())) LevelMilestones::Send(19, "StartLevel ");
}

void BusManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BusManager::LoadData() {
  if (auto* store = GetEngine().Service<platform::PreferenceStore>();
      store != nullptr && busManager != nullptr) {
    SteeringScheme::ApplyStored(*store, *busManager);
  }
  isParked = false;
  okParked = false;
  isFinished = false;
  LevelCompleteBol = false;
  busStopCount = 0;
  levelEnd.Reset();
  failRequested_ = false;
  auto* level = GetEngine().FindComponent<WithInCity>();
  stopsInLevel_ = level != nullptr ? level->busStopsInLevel : 0;
  playable_ = true;
  if (GetEngine().ActiveScene().Name() == SceneNames::kWithinCity) {
    if (level != nullptr) {
      timer = level->Timer;
    } else {
      // Nothing to drive to: no countdown, so the level is not reported as timed out.
      playable_ = false;
      StopBus();
      engine::DebugLog::Write(
          "BusManager: no active level configuration (WithInCity); the level cannot be played and its "
          "countdown does not start");
    }
  }
}

void BusManager::SwitchCamFromBusToStop() {
  Show(mainCam, false);
  Show(busCam, true);
}

void BusManager::SwitchCamFromStopToBus() {
  Show(mainCam, true);
  Show(busCam, false);
}

// Countdown -------------------------------------------------------------------------------------

std::string BusManager::TwoDigits(float whole) {
  return CountdownText::TwoDigits(whole);
}

void BusManager::SplitCountdown(float seconds, float& minutes, float& secs) {
  CountdownText::Split(seconds, minutes, secs);
}

void BusManager::OnFrame() {
  Countdown(GetEngine().DeltaTime());
}

void BusManager::Countdown(float dt) {
  // Once the finish halt is accepted, or the level has ended, the clock has no say any more.
  if (!levelEnd.Playing() || !playable_) return;
  if (LevelCompleteBol || DropPassengers::isArrived || !timeStart) return;
  if (timer >= 0.0f && !isFinished) {
    CountdownText::Write(timer, timerMin, timerSec, uiManager != nullptr ? uiManager->timerMinText : nullptr,
                         uiManager != nullptr ? uiManager->timerSecText : nullptr);
    timer -= dt;
    return;
  }
  if (timerMin != 0.0f || timerSec != 0.0f) return;
  if (!FailedRWdPanelBool) LevelFailedRwdPanel();
  if (filledImage != nullptr && filledImage->FillAmount() > 0.0f) {
    filledImage->SetFillAmount(filledImage->FillAmount() - 2.0f / timerFillImg * dt);
  } else if (!failRequested_) {
    Show(FailedRewardedPanel, false);
    failRequested_ = true;
    CallLater("ShowLevelFailPanel", 0.0);
  }
}

void BusManager::LevelFailedRwdPanel() {
  if ((FailedRewardedPanel != nullptr && FailedRewardedPanel->ActiveSelf()) || FailedRWdPanelBool) return;
  Show(FailedRewardedPanel, true);
  FailedRWdPanelBool = true;
  if (StoredParkingLevelIs19(GetEngine())) LevelMilestones::Send(19, "FailedLevel ");
}

void BusManager::ShowLevelFailPanel() {
  if (uiManager == nullptr) return;
  uiManager->failReason = CityUIManager::kTimeOutLine;
  uiManager->OnLevelFail();
}

void BusManager::Onrewarded() {
  if (levelEnd.Ended()) return;
  timer += kRewardSeconds;
  Show(FailedRewardedPanel, false);
}

void BusManager::OnLevelEnded() {
  Show(FailedRewardedPanel, false);
  CancelCalls();
  StopBus();
}

bool BusManager::FinishIsLive() const {
  return busStopCount >= stopsInLevel_ && timer >= 0.0f;
}

// Parking ray and halts ------------------------------------------------------------------------

void BusManager::OnPhysicsStep() {
  rayBay_ = nullptr;
  // A bay can be reached only from inside its stop's volume, and entering one clears the
  // verdict: outside every stop the ray would find nothing that counts.
  const bool inStop = inStopZone_;
  inStopZone_ = false;
  if (ray == nullptr || !inStop) return;
  auto hit =
      GetEngine().ActiveScene().Physics().Raycast(ray->Position(), -Object().Forward(), kParkingRayLength);
  if (!hit || hit->object == nullptr) return;
  if (hit->object->CompareTag("RightParking")) {
    okParked = verdict_ = true;
    rayBay_ = hit->object;
  }
  if (hit->object->CompareTag("WrongParking")) {
    okParked = false;
    verdict_ = true;
    rayBay_ = hit->object;
  }
}

void BusManager::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject& volume = other.Object();
  if (volume.CompareTag("PassengerStop")) inStopZone_ = true;
  // After the finish halt or the end, no halt counts.
  if (!levelEnd.Playing() || !playable_) return;
  const bool slow = BusSpeed() <= kHaltSpeed;
  if (volume.CompareTag("PassengerStop") && slow && okParked) {
    GetEngine().Device().SetListenerVolume(0.0f);
    if (uiManager != nullptr) Show(uiManager->wrongParking, false);
    ++busStopCount;
    StopBus();
    if (engine::RigidBody* body = Body()) body->SetConstraints(engine::RigidBody::kFreezeAll);
    SwitchCamFromBusToStop();
    isParked = true;
    DropPassengers::isArrived = true;
    CallLater("FadeIn", kFadeInDelay);
    busStopName = volume.Name();
    // Out of the world at once, so this stop cannot be accepted twice.
    volume.SetActive(false);
    return;
  }
  // Short of the bays, before the ray has found either, the bus is in no bay yet: the halt cue
  // tells how far to roll on, and no notice calls it wrong.
  if (volume.CompareTag("PassengerStop") && slow && !okParked && verdict_) {
    if (uiManager != nullptr) Show(uiManager->wrongParking, true);
    return;
  }
  if (volume.CompareTag("Finish") && slow && FinishIsLive() && levelEnd.BeginFinish()) {
    StopBus();
    isFinished = true;
    if (auto* box = volume.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  }
}

void BusManager::OnTriggerEnter(engine::Collider& other) {
  // A verdict belongs to the stop whose bays the ray saw: each stop starts without one, as the
  // level does, so a bus entering the next stop in the traffic lane is not taken before its ray
  // has found either bay there.
  if (other.Object().CompareTag("PassengerStop")) {
    okParked = verdict_ = false;
    inStopZone_ = true;
  }
}

void BusManager::OnTriggerExit(engine::Collider& other) {
  if (other.Object().CompareTag("PassengerStop") && uiManager != nullptr)
    Show(uiManager->wrongParking, false);
}

// Stop hold and release ------------------------------------------------------------------------

void BusManager::FadeIn() {
  if (levelEnd.Ended()) return;
  timeStart = false;
  if (uiManager != nullptr && uiManager->fadeInScreen != nullptr) {
    if (auto* anim = uiManager->fadeInScreen->GetComponent<engine::Animation>()) anim->Play();
  }
  if (auto* ui = GetEngine().FindComponent<CityUIManager>()) ui->EnableFadeOutBtn();
}

void BusManager::OnFadeOutBtnClicked() {
  CallLater("FadeOut", kFadeOutDelay);
}

void BusManager::FadeOut() {
  // A level that ended during the stop keeps the bus where it is.
  if (levelEnd.Ended()) return;
  timeStart = true;
  if (engine::RigidBody* body = Body()) body->SetConstraints(engine::RigidBody::kNone);
  GetEngine().Device().SetListenerVolume(1.0f);
  if (uiManager != nullptr && uiManager->fadeInScreen != nullptr) {
    if (auto* group = uiManager->fadeInScreen->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
  }
  SetBusControl(true);
  SwitchCamFromStopToBus();
}

// The vehicle controller -----------------------------------------------------------------------

void BusManager::SetUpVehicle() {
  busManager = Object().GetComponent<engine::VehicleController>();
  if (busManager == nullptr) busManager = GetEngine().FindComponent<engine::VehicleController>();
  if (busManager == nullptr) {
    engine::DebugLog::Write("BusManager: the bus has no vehicle controller");
    return;
  }
  busManager->SetBehaviour(engine::VehicleController::DrivingBehaviour::kSimulator);
}

float BusManager::BusSpeed() const {
  // Without a controller nothing tells how fast the bus goes, so no halt is taken.
  return busManager != nullptr ? busManager->CurrentSpeed() : std::numeric_limits<float>::infinity();
}

void BusManager::StopBus() {
  if (busManager == nullptr) return;
  busManager->SetCurrentSpeed(0.0f);
  busManager->SetControlEnabled(false);
}

void BusManager::SetBusControl(bool enabled) {
  if (busManager != nullptr) busManager->SetControlEnabled(enabled);
}

engine::RigidBody* BusManager::Body() const {
  return Object().GetComponent<engine::RigidBody>();
}
