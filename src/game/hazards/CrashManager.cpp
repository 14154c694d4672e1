/*
 * Turns trigger contacts of the bus's sensor into crashes that lower a credit and, while there is
 * any, the running cash. OnTriggerEnter first drops contacts that do not count, then applies the
 * cost and sets isCrashed, which blocks further crashes until the delayed "CrashFalse" operation
 * clears it. Credit and cash are both static; creation restores the credit but leaves the cash
 * alone.
 */
#include "game/hazards/CrashManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/CityUIManager.h"
#include "game/route/DropPassengers.h"

namespace {

// Four kinds are recognised by tag and one by its exact object name, so renaming that object would
// make it count as a crash.
bool IsLevelVolume(const engine::SceneObject& o) {
  return o.CompareTag("PassengerStop") || o.CompareTag("WrongParking") || o.CompareTag("RightParking") ||
         o.CompareTag("Finish") || o.Name() == "Player Sensor";
}

// The bus's controller was reset a moment ago: the lift's drop, or a rescue setting it down, is
// being put right, not a crash.
bool JustReset(const engine::SceneObject& sensor) {
  // Climbs from the sensor through its parents; the first controller found decides, and with none
  // there is no grace period.
  for (const engine::SceneObject* o = &sensor; o != nullptr; o = o->Parent()) {
    if (const auto* car = o->GetComponent<engine::VehicleController>())
      return car->SecondsSinceReset() < CrashManager::kResetGraceSeconds;
  }
  return false;
}

}  // namespace

CrashManager::CrashManager() {
  DefineOperation("CrashFalse", [this] { CrashFalse(); });
}

void CrashManager::OnCreate() {
  uiManager = GetEngine().FindComponent<CityUIManager>();
  crashes = kStartCredit;
  isCrashed = false;
}

std::string CrashManager::MoodFor(int credit) const {
  // Credit 19 to 10 gives the happy picture, 9 to 5 the fear one, and 4 or less the angry one. The
  // eleventh crash leaves 20 - 11 = 9 and so brings the first change to fear.
  if (uiManager == nullptr || credit >= kStartCredit) return {};
  if (credit >= 10) return uiManager->happyMood;
  if (credit >= 5) return uiManager->fearMood;
  return uiManager->angryMood;
}

void CrashManager::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& hit = other.Object();
  if (IsLevelVolume(hit) || isCrashed || JustReset(Object())) return;
  engine::DebugLog::Write(hit.Name());
  --crashes;
  // With no cash left a crash costs only credit: the animation, cash text and mood bar are left
  // alone too.
  if (DropPassengers::cashRecived > 0) {
    DropPassengers::cashRecived -= kCashPerCrash;
    if (uiManager != nullptr) {
      if (uiManager->cashMinusAnim != nullptr) uiManager->cashMinusAnim->Play("CashMinusAnim");
      if (uiManager->cashText != nullptr)
        uiManager->cashText->SetValue(std::to_string(DropPassengers::cashRecived));
      if (uiManager->moodBar != nullptr)
        uiManager->moodBar->SetFillAmount(uiManager->moodBar->FillAmount() - kMoodStep);
    }
  }
  // MoodFor returns an empty string when uiManager is null, so the emptiness test must stay ahead
  // of the dereference.
  if (std::string mood = MoodFor(crashes); !mood.empty() && uiManager->moodIamge != nullptr) {
    uiManager->moodIamge->SetPicture(std::move(mood));
  }
  engine::DebugLog::Write("Crashed=" + std::to_string(crashes));
  isCrashed = true;
  CallLater("CrashFalse", kDeafSeconds);
}
