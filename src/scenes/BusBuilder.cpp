#include "scenes/BusBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/ExtraRearWheelsRotator.h"
#include "scenes/BusBodyShapes.h"

using engine::Material;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Height of the hull collider for a body whose roof stands at roof metres.
Vec3 HullSize(float roof, float length) { return {2.5f, roof - 0.35f, length}; }

struct DrawnWheels {
  std::array<SceneObject*, 4> main{};
  std::vector<SceneObject*> extra;
};

// The four wheels, and the extra rear axle's two at extraAxleZ when there is one.
DrawnWheels AddWheels(SceneObject& bus, const engine::VehicleSettings& s, std::optional<float> extraAxleZ) {
  DrawnWheels out;
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const float zs[] = {s.frontAxleZ, s.frontAxleZ, s.rearAxleZ, s.rearAxleZ};
  for (std::size_t i = 0; i < 4; ++i) {
    SceneObject& w = bus.CreateChild(names[i]);
    w.SetLocalPosition({(i % 2 == 0 ? -1.0f : 1.0f) * s.halfTrack, s.wheelRadius, zs[i]});
    BusBodyShapes::AddWheel(w, s.wheelRadius);
    out.main[i] = &w;
  }
  if (!extraAxleZ) return out;
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& w = bus.CreateChild(side < 0 ? "ExtraWheelL" : "ExtraWheelR");
    w.SetLocalPosition({side * s.halfTrack, s.wheelRadius, *extraAxleZ});
    BusBodyShapes::AddWheel(w, s.wheelRadius);
    out.extra.push_back(&w);
  }
  return out;
}

std::vector<float> Axles(const engine::VehicleSettings& s, BusBuilder::Model model) {
  std::vector<float> axles = {s.frontAxleZ, s.rearAxleZ};
  if (model == BusBuilder::Model::kCoach) axles.push_back(s.rearAxleZ - 1.3f);
  return axles;
}

// The soft dark patch the bus stands on where there is no shadow map (the medium quality): one long
// patch under the hull, darker under each axle, so the bus sits on the road instead of floating.
// ground: the height of the ground under the bus in its own space (metres). The patch floats 6 cm
// over it, above the road's markings even where the body pitches on its springs.
void AddContactShadow(SceneObject& bus, float length, const std::vector<float>& axles, float ground) {
  static const auto material = Material::Make("BusContactShadow", engine::Color::White());
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshKit kit(*mesh);
  auto patch = [&kit, ground](float z, float width, float along, float strength) {
    const float x = width * 0.5f, h = along * 0.5f, y = ground + 0.06f;
    kit.Quad({-x, y, z + h}, {x, y, z + h}, {x, y, z - h}, {-x, y, z - h}, engine::Color{1, 1, 1, strength});
  };
  // Overlapping patches along the hull: a dark strip with soft edges (one long patch would fade
  // long before the bumpers).
  const int along = std::max(2, static_cast<int>(std::lround(length / 3.0f)));
  for (int i = 0; i < along; ++i) {
    const float z = (static_cast<float>(i) / static_cast<float>(along - 1) - 0.5f) * (length - 3.0f);
    patch(z, 4.4f, 5.0f, 0.5f);
  }
  // Wider than the bus, since the patch fades from its middle: its sides still show beside the hull.
  for (float z : axles) patch(z, 3.8f, 2.6f, 0.35f);
  auto& r = bus.CreateChild("ContactShadow").AddComponent<engine::ShapeRenderer>(std::move(mesh), material);
  r.castsShadow = false;
  r.contactShadow = true;
}

std::shared_ptr<engine::Material> PaintOf(const BusBuilder::Look& look) {
  return look.body ? look.body : Material::Make("BusBody", look.paint);
}

}  // namespace

engine::SceneObject& BusBuilder::Build(engine::Scene& scene, const Look& look) {
  auto paint = PaintOf(look);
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
  const engine::VehicleSettings& s = car.Settings();
  const std::vector<float> axles = Axles(s, look.model);

  SceneObject& sensor = bus.CreateChild("Player Sensor");
  sensor.AddComponent<engine::BoxCollider>(Vec3{2.4f, 2.2f, l - 0.4f}, true, Vec3{0, 1.6f, 0});
  SceneObject& hull = bus.CreateChild("Body");
  // The painted panels come first, so the hull's first shape renderer carries the paint.
  const float roof = BusBodyShapes::AddBody(hull, look.model, l, axles, paint);
  const Vec3 hullSize = HullSize(roof, l);
  hull.AddComponent<engine::BoxCollider>(hullSize, false, Vec3{0, 0.35f + hullSize.y * 0.5f, 0});
  SceneObject& crash = bus.CreateChild("CrashSensor");
  crash.AddComponent<engine::BoxCollider>(Vec3{2.6f, 2.5f, l + 0.2f}, true, Vec3{0, 1.75f, 0});
  bus.CreateChild("Ray").SetLocalPosition({0.0f, 0.3f, -(l * 0.5f + 0.3f)});

  const DrawnWheels drawn = AddWheels(bus, s, axles.size() > 2 ? axles[2] : std::optional<float>());
  car.SetWheelObjects(drawn.main);
  if (!drawn.extra.empty()) bus.AddComponent<ExtraRearWheelsRotator>().extraWheels = drawn.extra;
  // The springs settle the body below its unloaded height: each wheel carries a quarter of the
  // weight at stiffness × sag × mass, so the ground stands g / (4 × stiffness) above the origin.
  const float sag = 9.81f / (4.0f * std::max(s.suspensionStiffness, 1.0f));
  AddContactShadow(bus, l, axles, s.mountHeight - s.suspensionRestLength - s.wheelRadius + sag);
  return bus;
}

engine::SceneObject& BusBuilder::BuildShowModel(engine::Scene& scene, const Look& look) {
  SceneObject& bus = scene.CreateObject(look.name);
  const engine::VehicleSettings settings;
  const std::vector<float> axles = Axles(settings, look.model);
  SceneObject& body = bus.CreateChild("Body");
  BusBodyShapes::AddBody(body, look.model, look.length, axles, PaintOf(look));
  BusBodyShapes::GlazeForShowroom(body);
  AddWheels(bus, settings, axles.size() > 2 ? axles[2] : std::optional<float>());
  AddContactShadow(bus, look.length, axles, 0.0f);
  return bus;
}
