#include "scenes/GarageScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/camera/CameraRotationScript.h"
#include "game/camera/SimpleRotation.h"
#include "game/garage/StoreManager.h"
#include "game/state/SceneNames.h"
#include "scenes/BusCatalogue.h"
#include "scenes/GarageInterface.h"

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;

namespace {

constexpr float kRoom = 44.0f;
constexpr float kWallHeight = 9.0f;

void Box(SceneObject& o, const std::shared_ptr<Material>& m, Vec3 size, Vec3 centre, bool shadow = false) {
  o.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, m, centre).castsShadow = shadow;
}

// A wheel-shaped sign that spins about its own forward axis, facing into the room.
void WheelSign(SceneObject& room, const std::string& name, Vec3 at, float yaw,
               const std::shared_ptr<Material>& rim, const std::shared_ptr<Material>& hub) {
  SceneObject& mount = room.CreateChild(name);
  mount.SetLocalPosition(at);
  mount.SetLocalEulerAngles({0, yaw, 0});
  SceneObject& wheel = mount.CreateChild("Wheel");
  wheel.AddComponent<SimpleRotation>().rotSpeed = 8.0f;
  // A ring of short bars around a hub, with three spokes: reads as a steering wheel.
  for (int k = 0; k < 16; ++k) {
    SceneObject& seg = wheel.CreateChild("Rim");
    seg.SetLocalEulerAngles({0, 0, 22.5f * static_cast<float>(k)});
    Box(seg, rim, {0.62f, 0.28f, 0.2f}, {0, 1.55f, 0});
  }
  for (int k = 0; k < 3; ++k) {
    SceneObject& spoke = wheel.CreateChild("Spoke");
    spoke.SetLocalEulerAngles({0, 0, 90.0f + 120.0f * static_cast<float>(k)});
    Box(spoke, hub, {0.18f, 1.5f, 0.16f}, {0, 0.75f, 0});
  }
  wheel.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.6f, 0.6f, 0.24f}, hub);
}

// Floor, walls with light strips, the turntable and the signs.
SceneObject& Showroom(engine::Scene& scene) {
  SceneObject& room = scene.CreateObject("Showroom");
  auto floor = Material::Make("ShowroomFloor", Color::Rgb(188, 192, 200));
  floor->shininess = 0.6f;
  auto tiles = Material::Make("ShowroomTiles", Color::Rgb(160, 165, 175));
  auto wall = Material::Make("ShowroomWall", Color::Rgb(228, 224, 214));
  auto base = Material::Make("ShowroomSkirting", Color::Rgb(60, 66, 78));
  auto strip = Material::Make("ShowroomLight", Color::Rgb(255, 250, 235));
  strip->unlit = true;
  auto table = Material::Make("Turntable", Color::Rgb(52, 56, 66));
  table->shininess = 0.7f;
  auto ring = Material::Make("TurntableRing", Color::Rgb(225, 235, 245));
  ring->unlit = true;
  auto signRim = Material::Make("SignRim", Color::Rgb(255, 190, 40));
  auto signHub = Material::Make("SignHub", Color::Rgb(40, 44, 54));

  room.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kPlane, Vec3{kRoom, 1, kRoom}, floor).castsShadow = false;
  // Floor tiles as darker lines every 4 m.
  for (float t = -kRoom / 2 + 4; t < kRoom / 2; t += 4) {
    Box(room, tiles, {kRoom, 0.01f, 0.06f}, {0, 0.005f, t});
    Box(room, tiles, {0.06f, 0.01f, kRoom}, {t, 0.005f, 0});
  }
  const float h = kWallHeight;
  for (int side = 0; side < 4; ++side) {
    SceneObject& w = room.CreateChild("Wall" + std::to_string(side));
    w.SetLocalEulerAngles({0, 90.0f * static_cast<float>(side), 0});
    Box(w, wall, {kRoom, h, 0.4f}, {0, h / 2, kRoom / 2});
    Box(w, base, {kRoom, 0.5f, 0.5f}, {0, 0.25f, kRoom / 2 - 0.05f});
    Box(w, strip, {kRoom - 4, 0.25f, 0.1f}, {0, h - 1.0f, kRoom / 2 - 0.25f});
    for (float x : {-12.0f, 12.0f}) Box(w, base, {0.6f, h, 0.6f}, {x, h / 2, kRoom / 2 - 0.2f});
    WheelSign(w, "Sign", {0, 5.2f, kRoom / 2 - 0.4f}, 180.0f, signRim, signHub);
  }
  SceneObject& turntable = room.CreateChild("Turntable");
  turntable.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{17.0f, 0.16f, 17.0f}, ring,
                                        Vec3{0, 0.07f, 0})
      .castsShadow = false;
  turntable.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{16.4f, 0.2f, 16.4f}, table,
                                        Vec3{0, 0.1f, 0})
      .castsShadow = false;
  return room;
}

void Build(engine::Scene& scene) {
  SceneObject& root = scene.CreateObject("Garage");
  auto& store = root.AddComponent<StoreManager>();
  store.soundManager = &root.AddComponent<engine::AudioSource>("ButtonClick");
  store.musicManager = &root.AddComponent<engine::AudioSource>("GarageMusic", 0.6f, true);

  SceneObject& room = Showroom(scene);
  store.Prefapgarge = &room;
  std::vector<SceneObject*> buses;
  for (std::size_t i = 0; i < BusCatalogue::Buses().size(); ++i) {
    SceneObject& bus = BusBuilder::BuildShowModel(scene, BusCatalogue::Look(i));
    bus.SetParent(room.FindChild("Turntable"), false);
    bus.SetLocalPosition({0, 0.2f, 0});
    // The scene opens on bus index 0, as ChooseBus would show it.
    bus.SetActive(i == 0);
    buses.push_back(&bus);
  }
  store.busCustomize = BusCatalogue::Customization(buses);
  for (std::size_t i = 0; i < store.busCustomize.size(); ++i) {
    std::vector<std::string>& pictures = i == 0 ? store.Bus1 : i == 1 ? store.Bus2 : store.Bus3;
    pictures = store.busCustomize[i].colors;
  }

  SceneObject& point = scene.CreateObject("ShowPoint");
  point.SetPosition({0, 0.8f, 0});
  SceneObject& cam = scene.CreateObject("MainCamera");
  cam.SetTag("MainCamera");
  auto& view = cam.AddComponent<engine::Camera>();
  view.fieldOfView = 50.0f;
  view.skyTop = Color::Rgb(228, 224, 214);
  view.skyHorizon = Color::Rgb(228, 224, 214);
  // Looks down a little at the bus, from its front left, and circles it slowly.
  cam.SetEulerAngles({12.0f, 145.0f, 0.0f});
  auto& orbit = cam.AddComponent<CameraRotationScript>();
  orbit.target = &point;
  orbit.distance = 15.0f;
  orbit.xSpeed = 18.0f;

  SceneObject& sun = scene.CreateObject("Sun");
  sun.SetEulerAngles({55.0f, 40.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = Color::Rgb(255, 250, 240);
  light.intensity = 1.0f;
  light.ambient = Color::Rgb(135, 140, 150);

  GarageInterface::Build(scene, store);
}

}  // namespace

void GarageScene::Build(engine::Scene& scene) { ::Build(scene); }

int GarageScene::AddTo(engine::SceneCatalogue& catalogue) {
  return catalogue.Add({std::string(SceneNames::kGarage), nullptr,
                        [](engine::Scene& s, const engine::ScenePayload&) { GarageScene::Build(s); }});
}
