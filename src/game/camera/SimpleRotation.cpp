/*
 * Reads the local angles, shifts z by the signed step and writes them back.
 */
#include "game/camera/SimpleRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void SimpleRotation::OnFrame() {
  engine::Vec3 angles = Object().LocalEulerAngles();
  const float d = engine::Engine::kPhysicsStep * rotSpeed;
  angles.z += antiClockWise ? d : -d;
  Object().SetLocalEulerAngles(angles);
}
