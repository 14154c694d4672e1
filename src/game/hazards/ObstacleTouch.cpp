/*
 * Decides what a touch costs once a derived class has detected it and passed the toucher to Touch.
 * From there the work runs through named operations, a repeating "ChangeMaterial" and a delayed
 * "ShowLevelFailPanel", whose strings must match those in the constructor. A derived class that
 * overrides OnCreate has to call this one, which resets the flags and records the materials that
 * the flash puts back.
 */
#include "game/hazards/ObstacleTouch.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hud/CityUIManager.h"
#include "game/route/BusManager.h"

ObstacleTouch::ObstacleTouch() {
  DefineOperation("ChangeMaterial", [this] { ChangeMaterial(); });
  DefineOperation("ShowLevelFailPanel", [this] { ShowLevelFailPanel(); });
}

void ObstacleTouch::OnCreate() {
  repeat = true;
  repeat1 = true;
  laidOut_.clear();
  // Stores one entry per ShapeRenderer, in component order; ChangeMaterial counts the parts in the
  // same order to find each one's material again.
  for (const auto& c : Object().Components()) {
    if (auto* shape = dynamic_cast<engine::ShapeRenderer*>(c.get())) laidOut_.push_back(shape->GetMaterial());
  }
}

void ObstacleTouch::Touch(engine::SceneObject& toucher) {
  engine::DebugLog::Write(toucher.Tag());
  if (!toucher.CompareTag("Player")) return;
  carManager = toucher.GetComponent<engine::VehicleController>();
  if (carManager == nullptr) carManager = GetEngine().FindComponent<engine::VehicleController>();
  engine::SceneObject* first = toucher.ChildCount() > 0 ? toucher.Child(0) : nullptr;
  auto* parking = first != nullptr ? first->GetComponent<BusParkingComplete>() : nullptr;
  if (parking == nullptr) {
    engine::DebugLog::Write(TypeName() + " on \"" + Object().Name() + "\": the bus \"" + toucher.Name() +
                            "\" has no BusParkingComplete on its first child; the touch counts nothing");
    return;
  }
  // With counter at 0, touching cone A makes it 1 and only flashes A. Touching cone B next finds 1
  // and goes on to fail, although B itself was never touched before.
  if (parking->counter <= 0) {
    parking->counter += 1;
    StartFlash();
    return;
  }
  // An obstacle that has had its failing touch stops here, so it neither restarts its flash nor
  // asks for the panel again.
  if (!repeat1) return;
  BeforeFailingFlash();
  StartFlash();
  repeat1 = false;
  if (carManager != nullptr) {
    carManager->SetControlEnabled(false);
    carManager->SetBrakeStrength(0.0f);
    // The body on the controller's object, or on its nearest parent that has one.
    if (auto* body = carManager->Object().GetComponentInParent<engine::RigidBody>())
      body->SetConstraints(engine::RigidBody::kFreezeAll);
  }
  // Only the touch that ends the level asks for the panel; later failing touches only hold the bus.
  if (parking->FailLevel()) CallLater("ShowLevelFailPanel", kFailPanelDelay);
}

void ObstacleTouch::StartFlash() {
  CallRepeating("ChangeMaterial", 0.0, kFlashPeriod);
}

void ObstacleTouch::ChangeMaterial() {
  // Leaves before repeat flips, so the obstacle keeps the material it is showing and the sequence
  // does not advance.
  if (BusManager::isFinished) return;
  const bool toRed = repeat;
  repeat = !repeat;
  if (toRed && red == nullptr) return;  // no warning material: nothing to show
  // Advances for drawn parts only, whichever material they receive, to stay in step with laidOut_.
  // When atlas is null, a part whose index lies past the recorded ones keeps its current material.
  std::size_t part = 0;
  for (const auto& c : Object().Components()) {
    auto* shape = dynamic_cast<engine::ShapeRenderer*>(c.get());
    if (shape == nullptr) continue;
    if (toRed) {
      shape->SetMaterial(red);
    } else if (atlas != nullptr) {
      shape->SetMaterial(atlas);
    } else if (part < laidOut_.size()) {
      shape->SetMaterial(laidOut_[part]);
    }
    ++part;
  }
}

void ObstacleTouch::ShowLevelFailPanel() {
  engine::Component* ui = uiManager != nullptr ? uiManager : CityUIManager::instance;
  if (ui == nullptr) {
    engine::DebugLog::Write(TypeName() + " on \"" + Object().Name() +
                            "\": the scene has no interface manager; no fail panel shown");
    return;
  }
  // The reason must be in place before the operation opens the panel; a manager of another type
  // receives only the operation.
  if (auto* city = dynamic_cast<CityUIManager*>(ui)) city->failReason = failReason;
  ui->RunOperation("OnLevelFail");
}
