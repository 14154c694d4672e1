/*
 * Walks a waiting figure to the door of the bus being driven. Once BusManager::isParked is set,
 * each frame picks the door point for the current bus index, turns the figure toward it and moves
 * it one step. The index is read anew every frame, so nothing about the bus is kept here.
 */
#include "game/route/PickPassengers.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "game/garage/StoreManager.h"
#include "game/route/BusManager.h"

void PickPassengers::OnCreate() {
  anim = Object().GetComponentInChildren<engine::Animator>(true);
}

void PickPassengers::OnFrame() {
  if (!BusManager::isParked) return;
  const int bus = StoreManager::currentBusNum;
  engine::SceneObject* t = bus >= 0 && static_cast<std::size_t>(bus) < target.size()
                               ? target[static_cast<std::size_t>(bus)]
                               : nullptr;
  if (t == nullptr) {
    // This branch repeats every frame while the door point is missing; the flag limits the log to
    // one line per figure.
    if (!reportedMissingTarget_) {
      engine::DebugLog::Write("PickPassengers: " + Object().Name() + " has no door point for bus " +
                              std::to_string(bus));
      reportedMissingTarget_ = true;
    }
    return;
  }
  const engine::Vec3 at = Object().Position();
  Object().LookAt(ground.Facing(at, t->Position()));
  if (anim != nullptr) anim->SetBool("BusArrived", true);
  Object().SetPosition(ground.Step(at, t->Position(), speed * GetEngine().DeltaTime()));
}
