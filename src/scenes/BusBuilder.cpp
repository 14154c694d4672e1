#include "scenes/BusBuilder.h"

#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/ExtraRearWheelsRotator.h"

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;

engine::SceneObject& BusBuilder::Build(engine::Scene& scene, const Look& look) {
  auto paint = Material::Make("BusBody", look.paint);
  auto rubber = Material::Make("Tyre", Color::Rgb(30, 30, 30));
  auto glass = Material::Make("BusGlass", Color::Rgb(120, 170, 200));
  glass->shininess = 0.8f;
  const float l = look.length;
  SceneObject& bus = scene.CreateObject(look.name);
  bus.SetTag("Player");
  bus.SetActive(false);
  auto& body = bus.AddComponent<engine::RigidBody>(12000.0f);
  // Low and central, as with engine and tanks under the floor; Bullet's body frame sits here.
  body.SetCenterOfMass({0.0f, 1.0f, 0.0f});
  // The vehicle controller models rolling and air resistance itself.
  body.SetDamping(0.0f, 0.1f);
  body.SetFriction(0.4f);
  auto& car = bus.AddComponent<engine::VehicleController>();
  bus.AddComponent<engine::AudioSource>("BusEngine", 1.0f, true);

  SceneObject& sensor = bus.CreateChild("Player Sensor");
  sensor.AddComponent<engine::BoxCollider>(Vec3{2.4f, 2.2f, l - 0.4f}, true, Vec3{0, 1.6f, 0});
  SceneObject& hull = bus.CreateChild("Body");
  hull.AddComponent<engine::BoxCollider>(Vec3{2.5f, 2.65f, l}, false, Vec3{0, 1.675f, 0});
  hull.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{2.5f, 2.65f, l}, paint,
                                   Vec3{0, 1.675f, 0});
  // Window band, drawn only.
  hull.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{2.52f, 0.9f, l - 1.0f}, glass,
                                   Vec3{0, 2.3f, 0.2f});
  SceneObject& crash = bus.CreateChild("CrashSensor");
  crash.AddComponent<engine::BoxCollider>(Vec3{2.6f, 2.5f, l + 0.2f}, true, Vec3{0, 1.75f, 0});
  bus.CreateChild("Ray").SetLocalPosition({0.0f, 0.3f, -(l * 0.5f + 0.3f)});

  const engine::VehicleSettings& s = car.Settings();
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const float zs[] = {s.frontAxleZ, s.frontAxleZ, s.rearAxleZ, s.rearAxleZ};
  std::array<SceneObject*, 4> wheels{};
  for (std::size_t i = 0; i < 4; ++i) {
    SceneObject& w = bus.CreateChild(names[i]);
    w.SetLocalPosition({(i % 2 == 0 ? -1.0f : 1.0f) * s.halfTrack, s.wheelRadius, zs[i]});
    w.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{1.0f, 0.3f, 1.0f}, rubber);
    wheels[i] = &w;
  }
  car.SetWheelObjects(wheels);
  auto& extra = bus.AddComponent<ExtraRearWheelsRotator>();
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& w = bus.CreateChild(side < 0 ? "ExtraWheelL" : "ExtraWheelR");
    w.SetLocalPosition({side * s.halfTrack, s.wheelRadius, s.rearAxleZ - 1.3f});
    w.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{1.0f, 0.3f, 1.0f}, rubber);
    extra.extraWheels.push_back(&w);
  }
  return bus;
}
