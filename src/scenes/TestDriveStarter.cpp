/*
 * Opens the chosen level of a scene that is already laid out and, when Autoplay is enabled, gives
 * the bus a BusAutopilot with the same Route data the level was built from. A missing level object
 * or bus is logged and ends the start there.
 */
#include "scenes/TestDriveStarter.h"

#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/Autoplay.h"
#include "game/route/BusAutopilot.h"
#include "scenes/TestDriveScene.h"

void TestDriveStarter::OnCreate() {
  if (level != 0 && level != 1) {
    engine::DebugLog::Write("TestDriveStarter: there is no test-drive level " + std::to_string(level) +
                            "; opening the straight road");
  }
  // Only 1 selects the bend, so an unknown number falls through to the straight road.
  const TestDriveScene::Route route = level == 1 ? TestDriveScene::Curve() : TestDriveScene::Straight();
  engine::SceneObject* levelObject = GetEngine().Find(route.level);
  if (levelObject == nullptr) {
    engine::DebugLog::Write("TestDriveStarter: the scene has no level object " + route.level);
    return;
  }
  // Activation comes before the autopilot because it puts the bus at its spawn point, where the
  // route begins.
  levelObject->SetActive(true);
  if (!Autoplay::enabled) return;
  engine::SceneObject* bus = GetEngine().FindWithTag("Player");
  auto* car = bus != nullptr ? bus->GetComponent<engine::VehicleController>() : nullptr;
  if (car == nullptr) {
    engine::DebugLog::Write("TestDriveStarter: no bus to hand to the autopilot");
    return;
  }
  auto& pilot = bus->AddComponent<BusAutopilot>();
  pilot.car = car;
  pilot.Drive(route.path, route.mark, route.markHeading);
}
