/*
 * Moves the player's bus to this object's pose on activation; the bus must be active by then, or a
 * line is logged and nothing moves.
 */
#include "game/route/BusSpwanPoint.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void BusSpwanPoint::OnActivate() {
  playerBus = GetEngine().FindWithTag("Player");
  if (playerBus == nullptr) {
    engine::DebugLog::Write("BusSpwanPoint on \"" + Object().Name() +
                            "\" found no active bus tagged \"Player\"");
    return;
  }
  playerBus->SetPositionAndRotation(Object().Position(), Object().Rotation());
}
