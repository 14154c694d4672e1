#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

/// Flat ground (a strip of 200 m tiles from z = -200 to 1800) and a bare 12 t bus standing on it at the
/// origin, facing +z.
struct VehicleFixture {
  engine::Engine engine;
  engine::SceneObject* bus = nullptr;
  engine::RigidBody* body = nullptr;
  engine::VehicleController* car = nullptr;

  VehicleFixture() {
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Catalogue().Add({"Flat", nullptr, [this](engine::Scene& s, const engine::ScenePayload&) {
                              // Tiles, as the levels lay roads out: one huge box makes wheel rays imprecise.
                              for (int i = 0; i < 10; ++i) {
                                auto& tile = s.CreateObject("Ground");
                                tile.SetPosition({0, -0.5f, -100.0f + 200.0f * static_cast<float>(i)});
                                tile.AddComponent<engine::BoxCollider>(engine::Vec3{200, 1, 200});
                              }
                              bus = &s.CreateObject("Bus");
                              bus->SetTag("Player");
                              body = &bus->AddComponent<engine::RigidBody>(12000.0f);
                              body->SetCenterOfMass({0, 1.0f, 0});
                              body->SetDamping(0.0f, 0.1f);
                              auto& hull = bus->CreateChild("Body");
                              hull.AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.65f, 12.0f}, false,
                                                                     engine::Vec3{0, 1.675f, 0});
                              car = &bus->AddComponent<engine::VehicleController>();
                            }});
    engine.LoadSceneNow("Flat");
  }

  engine::DriverInput& Input() { return car->Input(); }
  /// Runs whole physics steps (one per 0.02 s frame).
  void Steps(int n) { engine.RunFrames(n, engine::Engine::kPhysicsStep); }
  void Seconds(float s) { Steps(static_cast<int>(s / engine::Engine::kPhysicsStep + 0.5f)); }
};
