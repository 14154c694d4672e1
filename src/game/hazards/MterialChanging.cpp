/*
 * Feeds solid contacts to the shared touch rule, resolving a collider to the object that owns its
 * body, where there is one.
 */
#include "game/hazards/MterialChanging.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

void MterialChanging::OnCreate() {
  instance = this;
  ObstacleTouch::OnCreate();
  GameOver = false;
}

void MterialChanging::OnDestroy() {
  // Another obstacle may have taken over instance since, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

void MterialChanging::OnCollisionEnter(const engine::CollisionContact& contact) {
  if (contact.other == nullptr) return;
  engine::RigidBody* body = contact.other->AttachedBody();
  Touch(body != nullptr ? body->Object() : contact.other->Object());
}
