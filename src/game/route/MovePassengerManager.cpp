#include "game/route/MovePassengerManager.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"

// The target is given just after the copy is made, so it is reported before the first walk.
void MovePassengerManager::OnFirstFrame() {
  engine::DebugLog::Write("BusPassenger..." + (targetPoint != nullptr ? targetPoint->Name() : std::string()));
}

void MovePassengerManager::OnFrame() {
  if (targetPoint == nullptr) return;
  const engine::Vec3 to = targetPoint->Position();
  const engine::Vec3 at = Object().Position();
  if (ground.Distance(at, to) <= kArriveDistance) {
    // Standing still, it still stands on the ground (it was made at the bus's door point).
    if (ground.heightAt) Object().SetPosition(ground.Step(at, at, 0.0f));
    return;
  }
  Object().LookAt(ground.Facing(at, to));
  Object().SetPosition(ground.Step(at, to, speed * GetEngine().DeltaTime()));
}
