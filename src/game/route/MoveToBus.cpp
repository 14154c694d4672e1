/*
 * Holds a boarding figure still until the parked flag rises, then starts its path, its walk
 * animation and the stop camera in one frame. Creation switches the path follower off first, or
 * the figure would set off before the bus halts. Control of the bus comes back separately, through
 * the operation registered by name in the constructor.
 */
#include "game/route/MoveToBus.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/PathFollower.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/GameController.h"

MoveToBus::MoveToBus() {
  DefineOperation("SwitchCamAndControls", [this] { SwitchCamAndControls(); });
}

void MoveToBus::OnCreate() {
  anim = Object().GetComponent<engine::Animator>();
  if (auto* follower = Object().GetComponent<engine::PathFollower>()) follower->SetEnabled(false);
  carManager = GetEngine().FindComponent<engine::VehicleController>();
  if (anim != nullptr) anim->SetInteger("CurrentState", 0);
}

void MoveToBus::OnFrame() {
  // testControls latches the start, so a flag that stays up does not switch the cameras again each
  // frame.
  if (!GameController::isParked || testControls) return;
  if (auto* follower = Object().GetComponent<engine::PathFollower>()) follower->SetEnabled(true);
  if (anim != nullptr) anim->SetInteger("CurrentState", 1);
  testControls = true;
  GameController::SetCamera(GetEngine(), "MainCamera", false);
  GameController::SetCamera(GetEngine(), "BusCam", true);
}

void MoveToBus::SwitchCamAndControls() {
  if (carManager != nullptr) carManager->SetControlEnabled(true);
}
