#include "scenes/GarageScene.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/ShapeRenderer.h"
#include "game/camera/CameraRotationScript.h"
#include "game/camera/SimpleRotation.h"
#include "game/garage/StoreManager.h"
#include "game/state/SceneNames.h"
#include "scenes/BusCatalogue.h"
#include "scenes/GarageInterface.h"
#include "scenes/StaticBatch.h"

using engine::Color;
using engine::Material;
using engine::MeshKit;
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

// What a working depot hall has round the show floor, merged into one mesh of one material
// (colours by vertex): windows high on every wall, a roller door under one sign, a workbench and a
// tool wall, tyre stacks and drums, banners, and yellow safety lines on the floor round the
// turntable. Nothing near the bus, so the paint shown on it is never mistaken for the hall's.
void HallFittings(SceneObject& room) {
  static const auto fittings = Material::Make("ShowroomFittings", Color::White());
  StaticBatch batch(200.0f);
  MeshKit& k = batch.Kit(fittings, {0, 0, 0});
  const Color frame = Color::Rgb(70, 76, 88), glass = Color::Rgb(175, 205, 230);
  const Color steel = Color::Rgb(150, 155, 162), rubber = Color::Rgb(34, 34, 38);
  const Color yellow = Color::Rgb(245, 190, 40), wood = Color::Rgb(160, 120, 80);
  const float wall = kRoom / 2 - 0.2f;  // the walls' inner face, in each wall's own frame
  for (int side = 0; side < 4; ++side) {
    k.Place({0, 0, 0}, engine::Quat::AngleAxis(90.0f * static_cast<float>(side), Vec3::Up()));
    // Windows under the light strip, clear of the sign in the middle and the pillars.
    for (float x : {-18.5f, -15.0f, -8.5f, -5.0f, 5.0f, 8.5f, 15.0f, 18.5f}) {
      k.Box({x, 6.9f, wall - 0.04f}, {3.1f, 1.7f, 0.08f}, frame, 0, MeshKit::kBack);
      k.Box({x, 6.9f, wall - 0.06f}, {2.8f, 1.4f, 0.08f}, glass, 0, MeshKit::kBack);
      k.Box({x, 6.9f, wall - 0.1f}, {0.08f, 1.4f, 0.04f}, frame, 0,
            MeshKit::kBack | MeshKit::kLeft | MeshKit::kRight);
    }
    if (side == 0) {
      // The roller door the buses come in by, under the sign, with its ribs and guide rails.
      k.Box({0, 1.9f, wall - 0.05f}, {7.6f, 3.8f, 0.1f}, Color::Rgb(190, 194, 200), 0, MeshKit::kBack);
      for (float y = 0.3f; y < 3.7f; y += 0.3f)
        k.Box({0, y, wall - 0.1f}, {7.4f, 0.05f, 0.04f}, steel, 0, MeshKit::kBack | MeshKit::kTop);
      for (float x : {-3.9f, 3.9f})
        k.Box({x, 1.95f, wall - 0.12f}, {0.2f, 3.9f, 0.2f}, yellow, 0, MeshKit::kAllFaces & ~MeshKit::kFront);
      for (float x = -3.6f; x < 3.7f; x += 0.8f)
        k.Box({x + 0.2f, 0.02f, wall - 1.0f}, {0.4f, 0.01f, 1.6f}, yellow, 0, MeshKit::kTop);
    } else if (side == 1) {
      // A workbench with a vice, and a tool wall over a cabinet.
      k.Box({-6.5f, 0.92f, wall - 0.5f}, {3.2f, 0.08f, 0.9f}, wood);
      for (float x : {-7.9f, -5.1f})
        k.Box({x, 0.44f, wall - 0.5f}, {0.08f, 0.88f, 0.8f}, frame, 0, MeshKit::kSides);
      k.Box({-6.5f, 0.3f, wall - 0.5f}, {3.0f, 0.04f, 0.8f}, frame, 0, MeshKit::kTop);
      k.Box({-7.4f, 1.05f, wall - 0.6f}, {0.3f, 0.18f, 0.25f}, Color::Rgb(40, 90, 160));
      k.Box({6.5f, 2.4f, wall - 0.04f}, {4.0f, 1.8f, 0.06f}, Color::Rgb(210, 200, 175), 0, MeshKit::kBack);
      for (int t = 0; t < 9; ++t) {
        const float x = 4.9f + 0.4f * static_cast<float>(t);
        const float length = 0.35f + 0.1f * static_cast<float>((t * 5) % 4);
        k.Box({x, 2.6f, wall - 0.09f}, {0.07f, length, 0.05f}, t % 3 == 0 ? Color::Rgb(40, 90, 160) : frame,
              0, MeshKit::kBack | MeshKit::kLeft | MeshKit::kRight);
      }
      k.Box({6.5f, 0.55f, wall - 0.35f}, {2.4f, 1.1f, 0.65f}, Color::Rgb(40, 90, 160), 0,
            MeshKit::kAllFaces & ~MeshKit::kBottom);
      for (float y : {0.3f, 0.6f, 0.9f})
        k.Box({6.5f, y, wall - 0.69f}, {2.2f, 0.03f, 0.02f}, steel, 0, MeshKit::kBack);
    } else if (side == 2) {
      // Spare tyres stacked by the wall, and drums beside them.
      for (int stack = 0; stack < 4; ++stack) {
        const float x = -9.0f + 1.15f * static_cast<float>(stack);
        for (int t = 0; t < 3 + stack % 2; ++t) {
          const float y = 0.32f * static_cast<float>(t);
          k.Tube({x, y, wall - 0.7f}, 0.52f, 0.52f, 0.3f, rubber, 12);
          k.Tube({x, y + 0.3f, wall - 0.7f}, 0.28f, 0.28f, 0.005f, Color::Rgb(90, 92, 98), 10);
        }
      }
      for (int d = 0; d < 3; ++d)
        k.Tube({6.0f + 0.7f * static_cast<float>(d), 0, wall - 0.5f}, 0.3f, 0.3f, 0.9f,
               d == 1 ? Color::Rgb(40, 120, 70) : Color::Rgb(40, 90, 160), 10);
    } else {
      // Banners in the catalogue buses' colours.
      const Color banners[] = {yellow, Color::Rgb(40, 90, 160), Color::Rgb(40, 150, 90)};
      for (int b = 0; b < 3; ++b) {
        const float x = -7.0f + 7.0f * static_cast<float>(b) + (b == 1 ? 12.0f : 0.0f);
        if (x > 19.0f) continue;
        k.Box({x, 4.2f, wall - 0.05f}, {1.6f, 3.2f, 0.04f}, banners[b], 0, MeshKit::kBack);
        k.Box({x, 5.85f, wall - 0.08f}, {1.9f, 0.1f, 0.1f}, steel, 0, MeshKit::kAllFaces & ~MeshKit::kFront);
        k.Box({x, 4.6f, wall - 0.08f}, {1.0f, 0.5f, 0.01f}, Color::Rgb(245, 245, 240), 0, MeshKit::kBack);
      }
    }
  }
  // Safety lines round the turntable, a square with its corners cut, and along the walls.
  k.Place({0, 0, 0});
  const float ring = 10.5f, line = 0.18f;
  for (int side = 0; side < 4; ++side) {
    k.Place({0, 0, 0}, engine::Quat::AngleAxis(90.0f * static_cast<float>(side), Vec3::Up()));
    k.Box({0, 0.012f, ring}, {ring * 1.2f, 0.004f, line}, yellow, 0, MeshKit::kTop);
    k.Box({ring * 0.6f + 1.5f, 0.012f, ring - 1.5f}, {std::sqrt(2.0f) * 3.0f, 0.004f, line}, yellow, 0,
          MeshKit::kTop);
    k.Box({0, 0.012f, wall - 2.5f}, {kRoom - 6.0f, 0.004f, line}, yellow, 0, MeshKit::kTop);
  }
  batch.SetOptions(fittings, {.castsShadow = false});
  batch.Build(room, "Fittings");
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
  auto table = Material::Make("Turntable", Color::Rgb(118, 124, 136));
  table->shininess = 0.7f;
  auto ring = Material::Make("TurntableRing", Color::Rgb(225, 235, 245));
  ring->unlit = true;
  auto signRim = Material::Make("SignRim", Color::Rgb(255, 190, 40));
  auto signHub = Material::Make("SignHub", Color::Rgb(40, 44, 54));

  room.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kPlane, Vec3{kRoom, 1, kRoom}, floor).castsShadow =
      false;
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
  HallFittings(room);
  SceneObject& turntable = room.CreateChild("Turntable");
  turntable
      .AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{17.0f, 0.16f, 17.0f}, ring,
                                   Vec3{0, 0.07f, 0})
      .castsShadow = false;
  turntable
      .AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{16.4f, 0.2f, 16.4f}, table,
                                   Vec3{0, 0.1f, 0})
      .castsShadow = false;
  // Lamps set into the table round its edge, lit whichever way the camera looks.
  static const auto lamps = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    for (int k = 0; k < 32; ++k) {
      kit.Place({0, 0, 0}, engine::Quat::AngleAxis(11.25f * static_cast<float>(k), Vec3::Up()));
      kit.Box({0, 0.205f, 7.55f}, {0.42f, 0.012f, 0.22f}, Color::White(), 0, MeshKit::kTop);
    }
    return mesh;
  }();
  auto lampGlow = Material::Make("TurntableLamps", Color::Rgb(255, 244, 214));
  lampGlow->unlit = true;
  turntable.AddComponent<ShapeRenderer>(lamps, lampGlow).castsShadow = false;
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

  // The hall's key light rides with the circling camera, high over its shoulder, so the side of the
  // bus in view is always the lit one and its paint shows as the swatch shows it; the soft fill
  // keeps the far faces and the glass from going dark. The bus's shadow falls away from the camera.
  SceneObject& sun = cam.CreateChild("Sun");
  sun.SetLocalEulerAngles({24.0f, -20.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = Color::Rgb(255, 250, 242);
  light.intensity = 0.85f;
  light.ambient = Color::Rgb(150, 152, 158);

  GarageInterface::Build(scene, store);
}

}  // namespace

void GarageScene::Build(engine::Scene& scene) {
  ::Build(scene);
}

int GarageScene::AddTo(engine::SceneCatalogue& catalogue) {
  return catalogue.Add({std::string(SceneNames::kGarage), nullptr,
                        [](engine::Scene& s, const engine::ScenePayload&) { GarageScene::Build(s); }});
}
