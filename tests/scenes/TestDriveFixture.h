#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/route/BusAutopilot.h"
#include "scenes/TestDriveScene.h"

/// The test-drive scene loaded in a fresh engine with one of its levels active.
struct TestDriveFixture {
  engine::Engine engine;
  engine::SceneObject* bus = nullptr;
  engine::VehicleController* car = nullptr;
  TestDriveScene::Route route;

  explicit TestDriveFixture(const TestDriveScene::Route& r) : route(r) {
    StoreManager::selectedBus = 0;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    TestDriveScene::AddTo(engine.Catalogue());
    engine.LoadSceneNow(TestDriveScene::kName);
    bus = engine.FindWithTag("Player");
    car = bus->GetComponent<engine::VehicleController>();
    engine.Find(route.level)->SetActive(true);
  }

  engine::SceneObject& Level() { return *engine.Find(route.level); }
  void Steps(int n) { engine.RunFrames(n, engine::Engine::kPhysicsStep); }

  /// Tag of the first bay the parking ray (7 units back from the "Ray" marker) hits, or "".
  std::string RaySees() {
    engine::SceneObject* marker = bus->FindChild("Ray");
    auto hit = engine.ActiveScene().Physics().Raycast(marker->Position(), bus->Forward() * -1.0f, 7.0f);
    return hit ? hit->object->Tag() : std::string{};
  }

  BusAutopilot& Autopilot() {
    auto* a = bus->GetComponent<BusAutopilot>();
    return a != nullptr ? *a : bus->AddComponent<BusAutopilot>();
  }
};
