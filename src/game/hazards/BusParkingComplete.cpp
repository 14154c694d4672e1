/*
 * Ends a parking level from the bus's side: trigger contact with the tagged bay claims the finish
 * through end_, halts the bus and queues two named operations, one for the result and one for
 * clearing the effects. Where the scene has no BusManager, winning and failing both go through
 * end_, so whichever is accepted first shuts out the other. The delayed calls find their target by
 * name, so the strings registered in the constructor must match those passed to CallLater.
 */
#include "game/hazards/BusParkingComplete.h"

#include <optional>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusManager.h"
#include "game/route/LevelScript.h"
#include "game/route/SteeringScheme.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

BusParkingComplete::BusParkingComplete() {
  DefineOperation("ShowLevelCompletePanel", [this] { ShowLevelCompletePanel(); });
  DefineOperation("DestroyPS", [this] { DestroyPS(); });
}

void BusParkingComplete::OnCreate() {
  instance = this;
  // Static, so without this line a new level would start with the value left by the previous one.
  Busisparked = false;
  end_.Reset();
  // A controller on the sensor's own parents is preferred; the scene-wide search is only the
  // fallback.
  carManager = Object().GetComponentInParent<engine::VehicleController>();
  if (carManager == nullptr) carManager = GetEngine().FindComponent<engine::VehicleController>();
  if (auto* store = GetEngine().Service<platform::PreferenceStore>();
      store != nullptr && carManager != nullptr)
    SteeringScheme::ApplyStored(*store, *carManager);
  CameraPosition = GetEngine().FindComponent<engine::FollowCamera>();
}

bool BusParkingComplete::FailLevel() {
  // In a bus-stop level the fail panel itself ends the level (CityUIManager::OnLevelFail, once).
  if (BusManager::instance != nullptr) return BusManager::levelEnd.Playing();
  // Here the call itself records the failure, unlike the branch above, which only asks and changes
  // nothing.
  return end_.Fail();
}

void BusParkingComplete::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& bay = other.Object();
  if (!bay.CompareTag("FinishPointStop")) return;
  if (!end_.BeginFinish()) return;  // failed already: the bay no longer counts
  ParkAt(bay);
}

void BusParkingComplete::ParkAt(engine::SceneObject& bay) {
  if (carManager != nullptr) {
    // The controller loses its speed and input first; the freeze then holds the body itself, which
    // contacts could otherwise still push.
    carManager->SetCurrentSpeed(0.0f);
    carManager->SetControlEnabled(false);
    // The body on the controller's object, or on its nearest parent that has one.
    if (auto* body = carManager->Object().GetComponentInParent<engine::RigidBody>())
      body->SetConstraints(engine::RigidBody::kFreezeAll);
  }
  // For a bay at height 2 the effects start at 2 - 5 = -3, with the bay's x and z unchanged.
  const engine::Vec3 at = bay.Position() - engine::Vec3{0.0f, kEffectsDepth, 0.0f};
  for (const engine::ObjectTemplate& effect : FirePartical)
    GetEngine().ActiveScene().CreateCopy(effect, at, effect.rotation, psParent);
  if (CameraPosition != nullptr) {
    CameraPosition->height = kParkedCameraHeight;
    CameraPosition->distance = kParkedCameraDistance;
  }
  CallLater("ShowLevelCompletePanel", kCompleteDelay);
  // Out of the world at once, so the bay is taken once.
  if (auto* box = bay.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  Busisparked = true;
  CallLater("DestroyPS", kEffectsDelay);
}

void BusParkingComplete::ShowLevelCompletePanel() {
  // Everything below, the reward included, runs only when end_ accepts the win.
  if (!end_.Win()) return;
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // The progress the panel advances and the reward below are one result: saved together or not at all.
  std::optional<platform::PreferenceStore::Transaction> levelResult;
  // Opened before the panel operation runs, so that the progress written there falls inside it,
  // and held until this method returns. Without a store the optional stays empty.
  if (store != nullptr) levelResult.emplace(*store);
  if (uiManager != nullptr) {
    uiManager->RunOperation("OnLevelComplete");
  } else {
    engine::DebugLog::Write(
        "BusParkingComplete: the scene has no interface manager; no complete panel shown");
  }
  // Remains 0 when no LevelScript is found; the panel still opens and its cash text then reads
  // "0".
  int cash = 0;
  if (auto* level = GetEngine().FindComponent<LevelScript>()) {
    cash = level->cash;
  } else {
    engine::DebugLog::Write("BusParkingComplete: no active LevelScript in the scene; the reward is 0");
  }
  if (store != nullptr) {
    StoredProgress::Credit(*store, cash);
  } else {
    engine::DebugLog::Write("BusParkingComplete: no preference store; the reward is not kept");
  }
  if (ParkingCash != nullptr) ParkingCash->SetValue(std::to_string(cash));
}

void BusParkingComplete::DestroyPS() {
  if (psParent == nullptr) return;
  for (std::size_t i = 0; i < psParent->ChildCount(); ++i) psParent->Child(i)->Destroy();
}
