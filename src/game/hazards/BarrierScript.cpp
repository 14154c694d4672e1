#include "game/hazards/BarrierScript.h"

#include "engine/core/DebugLog.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {

// The object that touched: the owner of the collider's body (the bus), else the collider's object.
engine::SceneObject& Toucher(engine::Collider& c) {
  return c.AttachedBody() != nullptr ? c.AttachedBody()->Object() : c.Object();
}

}  // namespace

void BarrierScript::OnCreate() {
  ObstacleTouch::OnCreate();
  GameOver = false;
}

void BarrierScript::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& toucher = Toucher(other);
  if (!toucher.CompareTag("Player")) {
    Touch(toucher);  // logs the tag, counts nothing
    return;
  }
  const bool first = busColliders_.empty();
  busColliders_.insert(other.Serial());
  if (first) Touch(toucher);
}

void BarrierScript::OnTriggerExit(engine::Collider& other) {
  busColliders_.erase(other.Serial());
}

void BarrierScript::BeforeFailingFlash() {
  engine::DebugLog::Write("REPEAT 1");
}
