/*
 * Turns each listed wheel a little further every frame, by an angle taken from the controller
 * found at creation; without one the wheels stay still.
 */
#include "game/route/ExtraRearWheelsRotator.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

void ExtraRearWheelsRotator::OnCreate() {
  car = GetEngine().FindComponent<engine::VehicleController>();
  if (car == nullptr) {
    engine::DebugLog::Write("ExtraRearWheelsRotator on \"" + Object().Name() +
                            "\" found no vehicle controller");
  }
}

void ExtraRearWheelsRotator::OnFrame() {
  if (car == nullptr) return;
  const engine::Quat turn = engine::Quat::AngleAxis(car->CurrentSpeed(), engine::Vec3::Right());
  for (engine::SceneObject* wheel : extraWheels) {
    // Multiplied on the right, the turn acts about the wheel's own axis.
    if (wheel != nullptr) wheel->SetLocalRotation(wheel->LocalRotation() * turn);
  }
}
