#pragma once

#include <memory>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hazards/BarrierScript.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hazards/MterialChanging.h"
#include "game/route/BusManager.h"
#include "game/route/LevelScript.h"
#include "platform/MemoryPreferenceStore.h"

/// Stands in for the scene's interface manager: counts the panels asked of it.
class PanelsProbe : public engine::Component {
 public:
  int fails = 0;
  int completes = 0;
  PanelsProbe() {
    DefineOperation("OnLevelFail", [this] { ++fails; });
    DefineOperation("OnLevelComplete", [this] { ++completes; });
  }
};

/// A weightless parking level "Lot": a bus tagged "Player" (body, vehicle controller, the sensor
/// with BusParkingComplete as first child, hull, crash sensor), a chase camera, a bay volume
/// tagged "FinishPointStop" at z = 40, two barriers (trigger volumes A and B), two solid obstacles
/// (C and D) and a bystander object tagged "Traffic", all far from the bus; tests move the bus
/// (moving a body's object teleports it) or the others into contact.
struct ParkingWorld {
  platform::MemoryPreferenceStore store;
  engine::Engine e;
  engine::SceneObject* bus = nullptr;
  engine::VehicleController* car = nullptr;
  engine::RigidBody* body = nullptr;
  BusParkingComplete* parking = nullptr;
  PanelsProbe* ui = nullptr;
  engine::FollowCamera* camera = nullptr;
  engine::SceneObject* bay = nullptr;
  engine::SceneObject* effects = nullptr;
  engine::Text* cashText = nullptr;
  std::shared_ptr<engine::Material> atlas = engine::Material::Make("Atlas", engine::Color::Rgb(200, 200, 200));
  std::shared_ptr<engine::Material> red = engine::Material::Make("Red", engine::Color::Rgb(230, 30, 30));
  int levelCash = 300;
  int effectTemplates = 2;
  bool withUi = true;

  static constexpr float kFrame = 0.02f;

  ParkingWorld() {
    engine::DebugLog::ClearCaptured();
    BusManager::isFinished = false;
    e.SetLoadMode(engine::Engine::LoadMode::kInline);
    e.Provide<platform::PreferenceStore>(&store);
    e.Catalogue().Add({"Lot", nullptr, [this](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
  }

  void Open() {
    e.LoadSceneNow("Lot");
    e.RunFrames(1, kFrame);
  }

  void Build(engine::Scene& s) {
    s.Physics().SetGravity({0, 0, 0});
    engine::SceneObject* manager = nullptr;
    if (withUi) {
      manager = &s.CreateObject("UI");
      ui = &manager->AddComponent<PanelsProbe>();
      cashText = &manager->CreateChild("ParkingCash").AddComponent<engine::Text>("0", 20.0f);
    } else {
      ui = nullptr;
      cashText = nullptr;
    }
    bus = &s.CreateObject("Bus");
    bus->SetTag("Player");
    body = &bus->AddComponent<engine::RigidBody>(12000.0f);
    body->SetDamping(0.0f, 0.0f);
    car = &bus->AddComponent<engine::VehicleController>();
    auto& sensor = bus->CreateChild("Player Sensor");
    sensor.AddComponent<engine::BoxCollider>(engine::Vec3{2.4f, 2.2f, 11.6f}, true, engine::Vec3{0, 1.6f, 0});
    parking = &sensor.AddComponent<BusParkingComplete>();
    bus->CreateChild("Body").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.65f, 12.0f}, false,
                                                                engine::Vec3{0, 1.675f, 0});
    bus->CreateChild("CrashSensor")
        .AddComponent<engine::BoxCollider>(engine::Vec3{2.6f, 2.5f, 12.2f}, true, engine::Vec3{0, 1.75f, 0});
    camera = &s.CreateObject("MainCamera").AddComponent<engine::FollowCamera>();
    effects = &s.CreateObject("Effects");
    parking->psParent = effects;
    parking->uiManager = ui;
    parking->ParkingCash = cashText;
    for (int i = 0; i < effectTemplates; ++i)
      parking->FirePartical.push_back({"Effect" + std::to_string(i), {}, [](engine::SceneObject&) {}});
    s.CreateObject("Level").AddComponent<LevelScript>().cash = levelCash;
    bay = &s.CreateObject("Bay");
    bay->SetTag("FinishPointStop");
    bay->SetPosition({0, 1, 40});
    bay->AddComponent<engine::BoxCollider>(engine::Vec3{0.6f, 1.0f, 0.6f}, true);
    Obstacle<BarrierScript>(s, "A", {20, 1, 0}, true);
    Obstacle<BarrierScript>(s, "B", {-20, 1, 0}, true);
    Obstacle<MterialChanging>(s, "C", {0, 1, -30}, false);
    Obstacle<MterialChanging>(s, "D", {40, 1, -30}, false);
    auto& traffic = s.CreateObject("Car");
    traffic.SetTag("Traffic");
    traffic.SetPosition({-60, 1, 0});
    traffic.AddComponent<engine::RigidBody>(1000.0f);
    traffic.AddComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4});
  }

  template <class T>
  void Obstacle(engine::Scene& s, const std::string& name, engine::Vec3 at, bool trigger) {
    auto& o = s.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<engine::BoxCollider>(engine::Vec3{1.0f, 2.0f, 1.0f}, trigger);
    o.AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox, engine::Vec3{1, 2, 1}, atlas);
    auto& rule = o.AddComponent<T>();
    rule.atlas = atlas;
    rule.red = red;
    rule.uiManager = ui;
  }

  engine::SceneObject& Obj(const std::string& name) { return *e.Find(name); }
  ObstacleTouch& Rule(const std::string& name) { return *Obj(name).GetComponent<ObstacleTouch>(); }
  const engine::Material* MaterialOf(const std::string& name) {
    return Obj(name).GetComponent<engine::ShapeRenderer>()->GetMaterial().get();
  }
  /// Drives the bus sideways into an obstacle and out again (teleports only to the start beside it,
  /// never out of an overlap, so every touch ends as it does on the road). A frozen bus cannot
  /// drive: it is carried into the obstacle and left there.
  void TouchWithBus(const std::string& name) {
    const engine::Vec3 at = Obj(name).Position();
    if (Frozen()) {
      bus->SetPosition({at.x + 1.5f, 0.0f, at.z});
      e.RunFrames(3, kFrame);
      return;
    }
    bus->SetPosition({at.x + 3.2f, 0.0f, at.z});
    body->SetVelocity({0, 0, 0});
    e.RunFrames(2, kFrame);
    body->SetVelocity({-5.0f, 0, 0});
    Frames(20);
    body->SetVelocity({5.0f, 0, 0});
    Frames(40);
    body->SetVelocity({0, 0, 0});
    // Clear of everything now, so back to the start.
    bus->SetPosition({0, 0, 0});
    Frames(2);
  }
  /// Game time at which the bus was last seen frozen for the first time (TouchWithBus watches).
  double frozenAt = -1.0;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      const bool was = Frozen();
      e.RunFrames(1, kFrame);
      if (!was && Frozen()) frozenAt = e.Clock().GameTime();
    }
  }
  /// Seconds from the failing touch until the fail panel was asked for (runs up to 10 s).
  double SecondsToFailPanel() {
    const int before = ui->fails;
    e.RunUntil([&] { return ui->fails > before; }, 500, kFrame);
    return e.Clock().GameTime() - frozenAt;
  }
  void Seconds(double s) { e.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  bool Frozen() const { return body->GetConstraints() == engine::RigidBody::kFreezeAll; }
};
