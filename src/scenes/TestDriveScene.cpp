#include "scenes/TestDriveScene.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/PauseMenu.h"
#include "game/route/BusSelector.h"
#include "game/route/BusSpwanPoint.h"
#include "game/route/ExtraRearWheelsRotator.h"
#include "game/route/RoadNetwork.h"
#include "scenes/BusBuilder.h"
#include "scenes/DrivingHud.h"
#include "scenes/UiKit.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::Material;
using engine::Quat;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Lateral distance between the two bays of a stop.
constexpr float kBayPitch = 3.8f;
// The bay marker lies this far behind the mark, within reach of the 7 m ray of a bus halted there.
constexpr float kBayMarkerBehind = 8.5f;
constexpr float kRoadWidth = 12.0f;

Vec3 HeadingVector(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up()).Rotate(Vec3::Forward());
}
Vec3 RightOf(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up()).Rotate(Vec3::Right());
}

SceneObject& Volume(SceneObject& parent, const std::string& name, const std::string& tag, const Vec3& at,
                    float heading, const Vec3& size) {
  SceneObject& o = parent.CreateChild(name);
  o.SetTag(tag);
  o.SetPositionAndRotation(at, Quat::AngleAxis(heading, Vec3::Up()));
  o.AddComponent<engine::BoxCollider>(size, true);
  return o;
}

void Paint(SceneObject& o, ShapeRenderer::Shape shape, const Vec3& size, const std::shared_ptr<Material>& m,
           const Vec3& offset = {}) {
  o.AddComponent<ShapeRenderer>(shape, size, m, offset);
}

// A straight strip of road between two points.
void RoadPiece(SceneObject& parent, const Vec3& a, const Vec3& b, const std::shared_ptr<Material>& asphalt) {
  Vec3 d = b - a;
  SceneObject& piece = parent.CreateChild("Road");
  piece.SetPositionAndRotation((a + b) * 0.5f + Vec3{0, 0.01f, 0}, Quat::LookRotation(d));
  Paint(piece, ShapeRenderer::Shape::kBox, {kRoadWidth, 0.02f, d.Length() + 0.5f}, asphalt);
}

// One level: its spawn point, the road along its path, and the stop with its two bays.
void Level(engine::Scene& scene, const TestDriveScene::Route& r, const std::shared_ptr<Material>& asphalt,
           const std::shared_ptr<Material>& bay) {
  SceneObject& level = scene.CreateObject(r.level);
  SceneObject& spawn = level.CreateChild("SpawnPoint");
  spawn.SetPositionAndRotation(r.start, Quat::AngleAxis(r.startHeading, Vec3::Up()));
  spawn.AddComponent<BusSpwanPoint>();
  std::vector<Vec3> road = r.path;
  road.push_back(r.mark);
  road.push_back(r.mark + HeadingVector(r.markHeading) * 20.0f);
  for (std::size_t i = 1; i < road.size(); ++i) RoadPiece(level, road[i - 1], road[i], asphalt);
  level.AddComponent<RoadNetwork>().AddPolyline(road, kRoadWidth * 0.5f);

  const Vec3 right = RightOf(r.markHeading);
  const Vec3 behind = HeadingVector(r.markHeading) * -kBayMarkerBehind;
  Volume(level, "BusStop1", "PassengerStop", r.mark + right * (kBayPitch * 0.5f) + Vec3{0, 1.5f, 0},
         r.markHeading, {2.0f * kBayPitch + 0.4f, 3.0f, 16.0f});
  SceneObject& good = Volume(level, "RightBay", "RightParking", r.mark + behind + Vec3{0, 0.3f, 0},
                             r.markHeading, {3.0f, 0.6f, 1.0f});
  SceneObject& wrong =
      Volume(level, "WrongBay", "WrongParking", r.mark + behind + right * kBayPitch + Vec3{0, 0.3f, 0},
             r.markHeading, {3.0f, 0.6f, 1.0f});
  Paint(good, ShapeRenderer::Shape::kBox, {3.0f, 0.02f, 14.0f}, bay, {0, -0.29f, kBayMarkerBehind});
  Paint(wrong, ShapeRenderer::Shape::kBox, {3.0f, 0.02f, 14.0f}, bay, {0, -0.29f, kBayMarkerBehind});
  level.SetActive(false);
}

// The driving HUD's speed readout, the wheel and pedals a phone drives with, and a pause with
// resume and a way back to the menu.
void Interface(engine::Scene& scene) {
  using namespace UiBuild;
  SceneObject& root = scene.CreateObject("TestDriveUI");
  root.AddComponent<engine::UiRect>();
  auto& pause = root.AddComponent<PauseMenu>();
  SceneObject& hud = Element(root, "HUD", Rect{});
  pause.hud = &hud;
  ButtonAt(hud, "PauseButton", Centered({1, 1}, {64, 64}, {-44, -44}), "II")
      .BindOperation(pause, "OnPauseClick");
  DrivingHud::AddSpeedometer(hud);
  UiKit::TouchDrivingAt(hud);
  SceneObject& box = Window(root, "PauseMenuPanel", "PAUSED", 280, Color::Rgb(40, 110, 200));
  pause.pausePanel = box.Parent();
  ButtonAt(box, "ResumeButton", Centered({0.5f, 0.5f}, {300, 64}, {0, 0}), "RESUME")
      .BindOperation(pause, "OnResumeClick");
  ButtonAt(box, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -80}), "MENU")
      .BindOperation(pause, "OnMenuClick");
}

}  // namespace

TestDriveScene::Route TestDriveScene::Straight() {
  Route r;
  r.level = "StraightLevel";
  r.path = {{0, 0, 0}, {0, 0, 60}};
  r.mark = {0, 0, 100};
  r.wrongPath = {{0, 0, 0}, {0, 0, 40}, {kBayPitch, 0, 70}};
  r.wrongMark = {kBayPitch, 0, 100};
  return r;
}

TestDriveScene::Route TestDriveScene::Curve() {
  Route r;
  r.level = "CurveLevel";
  r.start = {60, 0, 0};
  const Vec3 centre{85, 0, 20};
  const float radius = 25.0f;
  r.path = {{60, 0, 0}};
  for (int deg = 0; deg <= 90; deg += 5) {
    float a = static_cast<float>(deg) * kPi / 180.0f;
    r.path.push_back(centre + Vec3{-radius * std::cos(a), 0, radius * std::sin(a)});
  }
  r.mark = {135, 0, 45};
  r.markHeading = 90.0f;
  r.wrongPath = r.path;
  r.wrongPath.push_back({95, 0, 45});
  r.wrongPath.push_back({115, 0, 45 - kBayPitch});
  r.wrongMark = {135, 0, 45 - kBayPitch};
  return r;
}

void TestDriveScene::Build(engine::Scene& scene) {
  auto& selector = scene.CreateObject("BusSelector").AddComponent<BusSelector>();
  SceneObject& bus = BusBuilder::Build(scene, {});
  selector.buses = {&bus};

  // Ground in 200 m tiles: wheel rays lose precision on a single huge box.
  SceneObject& ground = scene.CreateObject("Ground");
  auto grass = Material::Make("Grass", Color::Rgb(90, 140, 70));
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      SceneObject& tile = ground.CreateChild("GroundTile");
      tile.SetPosition({200.0f * static_cast<float>(i), -0.5f, 200.0f * static_cast<float>(j)});
      tile.AddComponent<engine::BoxCollider>(Vec3{200, 1, 200});
      Paint(tile, ShapeRenderer::Shape::kBox, {200, 1, 200}, grass);
    }
  }

  SceneObject& cam = scene.CreateObject("MainCamera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>().depth = 1;
  cam.AddComponent<engine::FollowCamera>().target = &bus;
  SceneObject& stopCam = scene.CreateObject("BusCam");
  stopCam.SetTag("BusCam");
  stopCam.AddComponent<engine::Camera>();
  scene.CreateObject("GearBox").AddComponent<engine::GearButton>();

  auto asphalt = Material::Make("Asphalt", Color::Rgb(60, 60, 65));
  auto bay = Material::Make("BayMarking", Color::Rgb(240, 240, 240));
  Level(scene, Straight(), asphalt, bay);
  Level(scene, Curve(), asphalt, bay);
  Interface(scene);
}

int TestDriveScene::AddTo(engine::SceneCatalogue& catalogue) {
  return catalogue.Add({kName, nullptr, [](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
}
