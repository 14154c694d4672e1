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
  if (engine::Vec3::Distance(Object().Position(), to) <= kArriveDistance) return;
  Object().LookAt(to);
  Object().SetPosition(engine::Vec3::MoveTowards(Object().Position(), to, speed * GetEngine().DeltaTime()));
}
