/*
 * Renews the walker's destination every frame while the bus is parked, so a target that moves
 * meanwhile is still followed.
 */
#include "game/route/NavmeshAgentScript.h"

#include "engine/core/SceneObject.h"
#include "engine/navigation/PathFindingWalker.h"
#include "game/route/GameController.h"

void NavmeshAgentScript::OnFrame() {
  NavMeshMove();
}

void NavmeshAgentScript::NavMeshMove() {
  if (GameController::isParked && agent != nullptr && target != nullptr)
    agent->SetDestination(target->Position());
}
