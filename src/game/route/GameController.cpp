/*
 * Runs a level as a race between a countdown and the halts of the bus. Each frame the countdown
 * shows and lowers the remaining time, then opens the offer, drains its bar and fails the level;
 * trigger contacts of a slow bus stop it and schedule the later steps by name. Both paths meet in
 * end_, which they ask before changing the outcome, so a finish halt shuts out the time-out and a
 * level is won or lost once. Creation comes first: it resets the static flags, which outlive a
 * controller, and finds the vehicle and the interface.
 */
#include "game/route/GameController.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/CountdownText.h"
#include "game/hud/GUIManager.h"
#include "game/route/LevelTimerCash.h"
#include "game/route/SteeringScheme.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

// CallLater below refers to some of these operations by the same strings, so a renamed operation
// must be changed in both places.
GameController::GameController() {
  DefineOperation("LevelFailedRwdPanel", [this] { LevelFailedRwdPanel(); });
  DefineOperation("Onrewarded", [this] { Onrewarded(); });
  DefineOperation("ShowFadeIn", [this] { ShowFadeIn(); });
  DefineOperation("ShowLevelSelectionPanel", [this] { ShowLevelSelectionPanel(); });
  DefineOperation("ResumeJourney", [this] { ResumeJourney(); });
  DefineOperation("NewCityCompletePanel", [this] { NewCityCompletePanel(); });
  DefineOperation("ShowLevelCompletePanel", [this] { ShowLevelCompletePanel(); });
  DefineOperation("ShowLevelFailPanel", [this] { ShowLevelFailPanel(); });
}

void GameController::OnCreate() {
  instance = this;
  isFilledImage = false;
  NewFailedRWdPanelBool = false;
  // A controller on this object is preferred to one found elsewhere in the scene.
  carManager = Object().GetComponent<engine::VehicleController>();
  if (carManager == nullptr) carManager = GetEngine().FindComponent<engine::VehicleController>();
  if (carManager != nullptr) {
    carManager->SetBehaviour(engine::VehicleController::DrivingBehaviour::kSimulator);
    if (auto* store = GetEngine().Service<platform::PreferenceStore>())
      SteeringScheme::ApplyStored(*store, *carManager);
  } else {
    engine::DebugLog::Write("GameController: the bus has no vehicle controller");
  }
  if (uiManager == nullptr) uiManager = GetEngine().FindComponent<GUIManager>();
  isParked = false;
  isFinished = false;
  isGameOver = false;
  isPaused = false;
  end_.Reset();
  // In other scenes timer keeps the value it was given before creation.
  if (GetEngine().ActiveScene().Name() == SceneNames::kCityToCity) {
    if (auto* level = GetEngine().FindComponent<LevelTimerCash>()) {
      timer = level->Timer;
    } else {
      // Nothing to drive to: no countdown, so the journey is not reported as timed out.
      isGameOver = true;
      StopBus();
      engine::DebugLog::Write(
          "GameController: no active level configuration (LevelTimerCash); the journey cannot be played and "
          "its "
          "countdown does not start");
    }
  }
}

void GameController::OnDestroy() {
  // The check keeps the registration of a newer controller when an older one is destroyed after
  // it.
  if (instance == this) instance = nullptr;
}

// Countdown -------------------------------------------------------------------------------------

void GameController::OnFrame() {
  Countdown(GetEngine().DeltaTime());
}

void GameController::Countdown(float dt) {
  if (finished || isGameOver || isPaused) return;
  // The time is shown before it is lowered, so expiry is handled a frame later: with 0.01 s left
  // and a frame of 0.02 s, this frame shows 0.01 and leaves -0.01, and the next one passes on to
  // the steps below.
  if (timer >= 0.0f) {
    CountdownText::Write(timer, timerMin, timerSec, uiManager != nullptr ? uiManager->timerMinText : nullptr,
                         uiManager != nullptr ? uiManager->timerSecText : nullptr);
    timer -= dt;
    return;
  }
  if (timerMin != 0.0f || timerSec != 0.0f) return;
  // Once the finish halt is accepted the level can only be won: the time may run out on the way to
  // the complete panel, but it opens no offer and fails nothing.
  if (!end_.Playing()) return;
  // The flag stays set after a rewarded continue, so a second time-out does not open the offer
  // again.
  if (!NewFailedRWdPanelBool) LevelFailedRwdPanel();
  if (filledImage != nullptr && filledImage->FillAmount() > 0.0f) {
    // With timerFillImg at 10, a frame of 0.02 s takes 2 / 10 * 0.02 = 0.004 off the bar, so a
    // full one lasts about 250 frames. Without a bar image this step is skipped and the level
    // fails in the frame in which the time-out is handled.
    filledImage->SetFillAmount(filledImage->FillAmount() - 2.0f / timerFillImg * dt);
    engine::DebugLog::Write("Fill image");
    return;
  }
  Show(NewFailedRewardedPanel, false);
  if (!end_.Fail()) return;
  // The level is over: the countdown stops and the bus can no longer be driven.
  isGameOver = true;
  if (carManager != nullptr) carManager->SetControlEnabled(false);
  CallLater("ShowLevelFailPanel", 0.0);
}

void GameController::LevelFailedRwdPanel() {
  if ((NewFailedRewardedPanel != nullptr && NewFailedRewardedPanel->ActiveSelf()) || NewFailedRWdPanelBool)
    return;
  Show(NewFailedRewardedPanel, true);
  NewFailedRWdPanelBool = true;
}

void GameController::Onrewarded() {
  if (end_.Ended()) return;
  // The timer rests just below zero while the offer is open, so adding to it (-0.01 becomes
  // 199.99) sends Countdown back to its running branch.
  timer += kRewardSeconds;
  Show(NewFailedRewardedPanel, false);
}

void GameController::ShowLevelFailPanel() {
  if (uiManager != nullptr) uiManager->OnLevelFail();
}

// Halts -----------------------------------------------------------------------------------------

float GameController::BusSpeed() const {
  // Without a controller nothing tells how fast the bus goes, so no halt is taken.
  return carManager != nullptr ? carManager->CurrentSpeed() : std::numeric_limits<float>::infinity();
}

// Clearing the speed ends the present motion, and taking the controls keeps the player from
// driving off; ResumeJourney gives back the controls.
void GameController::StopBus() {
  if (carManager == nullptr) return;
  carManager->SetCurrentSpeed(0.0f);
  carManager->SetControlEnabled(false);
}

// Checked for as long as the bus is inside a volume, not just on entry: a bus that enters at 30
// km/h is ignored until it has slowed to 2 km/h, and one that drives through faster makes no halt.
void GameController::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject& volume = other.Object();
  if (!end_.Playing()) return;
  const bool slow = BusSpeed() <= kHaltSpeed;
  if (volume.CompareTag("BusStop") && slow) {
    StopBus();
    CallLater("ShowFadeIn", kFadeInDelay);
    CallLater("ShowLevelSelectionPanel", kOverlayDelay);
    isParked = true;
    // Out of the world at once, so that the stop is taken once.
    if (auto* box = volume.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  }
  // BeginFinish comes last because it changes the outcome: the short circuit keeps it from being
  // called for another volume or a bus that is still too fast.
  if (volume.CompareTag("FinishPoint") && slow && end_.BeginFinish()) {
    StopBus();
    CallLater("NewCityCompletePanel", kCompleteDelay);
    StartSequence(Finish());
    if (auto* box = volume.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    isFinished = true;
  }
}

void GameController::OnTriggerExit(engine::Collider& other) {
  if (other.Object().CompareTag("BusStop")) isParked = false;
}

engine::TimedSequence GameController::Finish() {
  for (std::size_t i = 0; i < finishPassengers.size(); ++i) {
    if (engine::SceneObject* figure = finishPassengers[i]) {
      figure->SetActive(true);
      if (auto* animator = figure->GetComponent<engine::Animator>()) animator->SetInteger("CurrentState", 1);
    }
    // The wait stands outside the null check, so an empty entry still takes its second and the
    // figures after it keep their times.
    co_await engine::WaitSeconds{kFinishPassengerInterval};
  }
}

// The stop's fade, overlay and the way back to the road ------------------------------------------

void GameController::ShowFadeIn() {
  if (uiManager == nullptr) return;
  if (uiManager->fadeInScreen != nullptr) {
    if (auto* anim = uiManager->fadeInScreen->GetComponent<engine::Animation>()) anim->Play("FadeInScreen");
  }
  if (uiManager->modeSelectionPanel != nullptr) {
    if (auto* group = uiManager->modeSelectionPanel->GetComponent<engine::CanvasGroup>())
      group->SetBlocksPointer(true);
  }
}

void GameController::ShowLevelSelectionPanel() {
  // After the finish halt or the end of the level the overlay would hide the panels that matter.
  if (!end_.Playing()) return;
  if (uiManager != nullptr) uiManager->OnLevelSelection();
}

void GameController::ResumeJourney() {
  // Once the finish is taken, or the level has ended, the bus stays where it is.
  if (!end_.Playing()) return;
  SetCamera(GetEngine(), "BusCam", false);
  SetCamera(GetEngine(), "MainCamera", true);
  if (uiManager != nullptr) {
    Show(uiManager->modeSelectionPanel, false);
    if (uiManager->fadeInScreen != nullptr) {
      // The animation is stopped before the alpha is cleared, so that a fade still playing cannot
      // write over the zero.
      if (auto* anim = uiManager->fadeInScreen->GetComponent<engine::Animation>()) anim->StopPlaying();
      if (auto* group = uiManager->fadeInScreen->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    }
    uiManager->OnStartGame();
  }
  if (carManager != nullptr) carManager->SetControlEnabled(true);
}

void GameController::SetCamera(engine::Engine& e, const char* tag, bool enabled) {
  engine::SceneObject* o = e.FindWithTag(tag);
  // A tag that finds no object, or an object without a camera, changes nothing.
  if (auto* cam = o != nullptr ? o->GetComponent<engine::Camera>() : nullptr) cam->SetEnabled(enabled);
}

// Completion ------------------------------------------------------------------------------------

void GameController::NewCityCompletePanel() {
  auto* level = GetEngine().FindComponent<LevelTimerCash>();
  if (level == nullptr) {
    engine::DebugLog::Write(
        "GameController.NewCityCompletePanel: no active LevelTimerCash; the level pays nothing");
  }
  // The countdown is stopped only if this call won the level; when the outcome was already
  // decided, finished keeps its value. Without a level configuration the level can still be won,
  // with zero cash and zero passengers.
  if (Complete(level != nullptr ? level->Cash : 0, level != nullptr ? level->Passengers : 0)) finished = true;
}

void GameController::ShowLevelCompletePanel() {
  Complete(cashPrice, passengers);
}

bool GameController::Complete(std::int32_t cash, std::int32_t passengerCount) {
  // Winning comes before any effect, so a second call returns here and neither credits the cash
  // nor opens the panel again.
  if (!end_.Win()) return false;
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // The progress the panel advances and the cash below are one result: saved together or not at all.
  std::optional<platform::PreferenceStore::Transaction> levelResult;
  // Opened before the panel call, so that the progress written there falls inside it, and held
  // until the function returns, which takes in the credit too. It is optional because there may be
  // no store; the panel and its numbers are shown even then.
  if (store != nullptr) levelResult.emplace(*store);
  if (uiManager != nullptr) uiManager->OnLevelComplete();
  if (store != nullptr) {
    StoredProgress::Credit(*store, cash);
  } else {
    engine::DebugLog::Write("GameController: no preference store; the level's cash was not credited");
  }
  if (cashPriceText != nullptr) cashPriceText->SetValue(std::to_string(cash));
  if (passengerText != nullptr) passengerText->SetValue(std::to_string(passengerCount));
  return true;
}
