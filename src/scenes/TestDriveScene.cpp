/*
 * Lays out the test-drive scene in one pass: the selector and the bus first, then the ground,
 * cameras and sun, both levels and the interface. Standing things are made twice: a local
 * StaticBatch gathers what is drawn and is built once at the end of its function, while Solid adds
 * a body with a collider and no renderer. A change of place or size therefore has to be made in
 * both. Straight and Curve return plain route data; Level builds the road and bays from it, and
 * TestDriveStarter asks for the same route again to drive it.
 */
#include "scenes/TestDriveScene.h"

#include <algorithm>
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
#include "engine/render/MeshKit.h"
#include "scenes/BusBuilder.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/DrivingHud.h"
#include "scenes/StaticBatch.h"
#include "scenes/UiKit.h"
#include "scenes/UiBuild.h"
#include "scenes/DrivingView.h"

using engine::Color;
using engine::Material;
using engine::MeshKit;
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
// Half of it bounds both the painted road and the RoadNetwork polyline. The start line in
// LevelRoad counts twelve squares of one metre, so a new width needs a new count there.
constexpr float kRoadWidth = 12.0f;

// Heading 0 is +z and the angle grows toward +x, so 90 gives (1, 0, 0), the direction of the mark
// in Curve.
Vec3 HeadingVector(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up()).Rotate(Vec3::Forward());
}
Vec3 RightOf(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up()).Rotate(Vec3::Right());
}
// The inverse of HeadingVector for directions on the ground: (1, 0, 0) gives atan2(1, 0), which is
// 90 degrees. x comes before z because headings count from +z. The length of d does not matter,
// and the result lies between -180 and 180.
float HeadingOfVector(const Vec3& d) {
  return std::atan2(d.x, d.z) * 180.0f / kPi;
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

// The level's road along its path: textured asphalt with edge lines, and a chequered start line
// across it where the bus starts, merged into the level's own meshes (shown with the level).
void LevelRoad(SceneObject& level, const std::vector<Vec3>& road, const Vec3& start, float heading,
               const CityPalette& pal) {
  StaticBatch batch(120.0f, 80.0f);
  batch.SetOptions(pal.asphaltTexture, {.castsShadow = false});
  batch.SetOptions(pal.laneMarking, {.castsShadow = false});
  const float half = kRoadWidth * 0.5f;
  CityProps::AddStrip(batch, pal.asphaltTexture, road, -half, half, 0.015f, Color::White(), 6.0f);
  for (float side : {-1.0f, 1.0f}) {
    // The line's centre is 0.4 m inside the road's edge: 6 - 0.4 = 5.6, painted from 5.52 to 5.68
    // on the right and mirrored on the left.
    const float l = side * (half - 0.4f);
    CityProps::AddStrip(batch, pal.laneMarking, road, l - 0.08f, l + 0.08f, 0.022f, Color::White());
  }
  MeshKit& chequer = batch.Kit(pal.laneMarking, start);
  // The strips share this material and may have used the same kit, so its placement is set anew.
  // From here on the coordinates are the bus's own: x to its right, z ahead of it.
  chequer.Place(start, Quat::AngleAxis(heading, Vec3::Up()));
  for (int i = 0; i < 12; ++i) {
    for (int row = 0; row < 2; ++row) {
      // Columns run from -6 to 6, the full road width, and the two rows cover 3 to 5 m ahead of
      // the start point. The parity of i + row alternates the colours along and across.
      const float x0 = -half + static_cast<float>(i), z0 = 3.0f + static_cast<float>(row);
      const Color c = (i + row) % 2 == 0 ? Color::White() : Color::Rgb(25, 25, 28);
      chequer.Quad({x0, 0.022f, z0 + 1}, {x0 + 1, 0.022f, z0 + 1}, {x0 + 1, 0.022f, z0}, {x0, 0.022f, z0}, c);
    }
  }
  batch.Build(level, "Looks");
}

// A static body at p (its foot), size, drawn by the batch, not by itself.
void Solid(SceneObject& parent, const char* name, const Vec3& p, const Vec3& size) {
  SceneObject& o = parent.CreateChild(name);
  // The box is centred on its object, so it is raised by half its height to stand on p: a 0.75 m
  // cone gets its centre at 0.375.
  o.SetPosition(p + Vec3{0, size.y * 0.5f, 0});
  o.AddComponent<engine::BoxCollider>(size);
}

// The grounds around the two drives: grass, a concrete test pad with a painted border and a skid
// circle ringed by cones, the bus garage and the control building, lamps along the pad, and a fence
// with trees round it all. Everything that stands is a static body.
void ProvingGround(SceneObject& ground, const CityPalette& pal) {
  StaticBatch batch(120.0f, 80.0f);
  for (const auto& m : {pal.lawn, pal.laneMarking}) batch.SetOptions(m, {.castsShadow = false});
  batch.SetOptions(pal.contact, {.castsShadow = false, .contactShadow = true});
  for (float x = -300.0f; x < 300.0f; x += 100.0f) {
    for (float z = -300.0f; z < 300.0f; z += 100.0f) {
      // The middle of the square picks the cell, so a whole square lands in one mesh even where it
      // crosses a cell border. The kit is placed at the origin because the corners are already
      // world coordinates.
      MeshKit& k = batch.Kit(pal.lawn, {x + 50.0f, 0, z + 50.0f});
      k.Place({0, 0, 0});
      k.Quad({x, 0, z + 100}, {x + 100, 0, z + 100}, {x + 100, 0, z}, {x, 0, z}, Color::White(), 6.0f);
    }
  }
  // The pad: concrete slabs 40 m a side, each a shade of its own, with dark joints between them.
  const float x0 = -30.0f, x1 = 175.0f, z0 = -40.0f, z1 = 150.0f;
  // This reference is held while the loop below asks for more kits. That works because the batch
  // keeps its cells by pointer in a map, so adding cells moves none. The kNear detail also gives
  // the joints a different key from the slabs, so placing a slab kit leaves this one alone.
  MeshKit& joints = batch.Kit(pal.plain, {(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f}, StaticBatch::Detail::kNear);
  joints.Place({0, 0, 0});
  for (float x = x0; x < x1; x += 41.0f) {
    for (float z = z0; z < z1; z += 38.0f) {
      // The pad is 205 by 190 m, which five steps of 41 and five of 38 fill exactly. With other
      // bounds the min cuts the last slab at the pad's edge.
      const float xe = std::min(x1, x + 41.0f), ze = std::min(z1, z + 38.0f);
      // The remainder takes the sign of the coordinates, so shades run from 0.84 to 1. The first
      // slab has x * 3 + z = -130, then -130 / 11 = -11 and -11 % 3 = -2, giving 0.92 - 0.08 =
      // 0.84.
      const float shade = 0.92f + 0.08f * static_cast<float>((static_cast<int>(x * 3 + z) / 11) % 3) / 2.0f;
      MeshKit& k = batch.Kit(pal.plain, {(x + xe) * 0.5f, 0, (z + ze) * 0.5f});
      k.Place({0, 0, 0});
      k.Quad({x, 0.006f, ze}, {xe, 0.006f, ze}, {xe, 0.006f, z}, {x, 0.006f, z},
             Color{0.5f * shade, 0.5f * shade, 0.48f * shade, 1});
      const Color joint = Color::Rgb(80, 80, 78);
      // Only the far x and far z edges of a slab are drawn. The next slab shares them, so no joint
      // is painted twice, and the pad's west and south edges have none.
      joints.Quad({xe - 0.08f, 0.008f, ze}, {xe + 0.08f, 0.008f, ze}, {xe + 0.08f, 0.008f, z}, {xe - 0.08f, 0.008f, z}, joint);
      joints.Quad({x, 0.008f, ze + 0.08f}, {xe, 0.008f, ze + 0.08f}, {xe, 0.008f, ze - 0.08f}, {x, 0.008f, ze - 0.08f}, joint);
    }
  }
  const Color yellow = Color::Rgb(250, 200, 40);
  // The first corner is repeated at the end to close the strip, which is drawn only between the
  // points given.
  const std::vector<Vec3> border = {{x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z1 - 1}, {x1 - 1, 0, z1 - 1}, {x1 - 1, 0, z0 + 1},
                                    {x0 + 1, 0, z0 + 1}};
  CityProps::AddStrip(batch, pal.laneMarking, border, -0.15f, 0.15f, 0.012f, yellow);
  // The skid circle: a painted ring and a dashed one inside it, cones round the outside.
  const Vec3 hub{112.0f, 0, 108.0f};
  std::vector<Vec3> ring;
  // 49 points at 7.5 degree steps: the last falls on the first and closes the ring.
  for (int a = 0; a <= 48; ++a) {
    const float t = static_cast<float>(a) * 2.0f * kPi / 48.0f;
    ring.push_back(hub + Vec3{std::sin(t), 0, std::cos(t)} * 18.0f);
  }
  CityProps::AddStrip(batch, pal.laneMarking, ring, -0.15f, 0.15f, 0.012f, Color::White());
  std::vector<Vec3> inner;
  // Scaling about the hub turns the 18 m ring into one of 12 m and keeps it closed.
  for (const Vec3& p : ring) inner.push_back(hub + (p - hub) * (12.0f / 18.0f));
  CityProps::AddDashes(batch, pal.laneMarking, inner, 0.0f, 0.2f, 1.5f, 1.5f, 0.012f, yellow);
  // Here the end is excluded, since a 21st cone would stand on the first. They are 18 degrees
  // apart, 3 m outside the painted ring.
  for (int a = 0; a < 20; ++a) {
    const float t = static_cast<float>(a) * 2.0f * kPi / 20.0f;
    const Vec3 p = hub + Vec3{std::sin(t), 0, std::cos(t)} * 21.0f;
    Solid(ground, "Cone", p, {0.4f, 0.75f, 0.4f});
    CityProps::AddCone(batch, pal, p);
  }
  // Cones along both sides of the straight, off its road.
  for (float z = 12.0f; z < 100.0f; z += 12.0f) {
    // The road reaches 6 m to either side, so these stand 2 m clear of it, at z = 12 to 96.
    for (float x : {-8.0f, 8.0f}) {
      Solid(ground, "Cone", {x, 0, z}, {0.4f, 0.75f, 0.4f});
      CityProps::AddCone(batch, pal, {x, 0, z});
    }
  }
  // The bus garage beyond the pad's south edge, doors toward it; the control building on the west.
  Solid(ground, "Garage", {95, 0, -72}, {50, 8, 24});
  CityProps::AddDepotHall(batch, pal, {95, 0, -72}, {50, 8, 24}, 0.0f, Color::Rgb(225, 222, 210),
                          Color::Rgb(230, 120, 30));
  // Solid does not turn its box, while the drawn building is turned by 90 degrees. Width and depth
  // are therefore swapped here: 16 by 12 drawn, 12 by 16 as a body.
  Solid(ground, "ControlBuilding", {-52, 0, 60}, {12, 12, 16});
  CityProps::AddBuilding(batch, pal, CityProps::Building::kOffice, {-52, 0, 60}, {16, 12, 12}, 90.0f,
                         Color::Rgb(205, 212, 220), Color::Rgb(40, 120, 200));
  CityProps::AddSign(batch, pal, {-15, 0, 30}, 180.0f, 6.0f, 1.6f, 1.4f, Color::Rgb(40, 90, 170),
                     {"Proving ground", "Test drive"});
  for (float z = -20.0f; z < z1; z += 40.0f) {
    for (float x : {x0 - 4.0f, x1 + 4.0f}) {
      Solid(ground, "LampPost", {x, 0, z}, {0.25f, 5.0f, 0.25f});
      CityProps::AddLamp(batch, pal, {x, 0, z}, x < 0 ? 90.0f : 270.0f);
    }
  }
  // The fence round the grounds, trees beyond it.
  const float fx0 = -120.0f, fx1 = 270.0f, fz0 = -130.0f, fz1 = 250.0f;
  // The corners run clockwise seen from above, with the first repeated to close the loop. The tree
  // rows below depend on this direction.
  const Vec3 corners[] = {{fx0, 0, fz0}, {fx0, 0, fz1}, {fx1, 0, fz1}, {fx1, 0, fz0}, {fx0, 0, fz0}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = corners[i], b = corners[i + 1];
    const float length = Vec3::Distance(a, b);
    for (float s = 0; s < length; s += 20.0f) {
      // Panels are 20 m long and the last is cut at the corner: a 390 m side gets nineteen full
      // ones and one of 10 m.
      const Vec3 p = a + (b - a) * (s / length), q = a + (b - a) * (std::min(length, s + 20.0f) / length);
      CityProps::AddFence(batch, pal, p, q);
    }
    SceneObject& fence = ground.CreateChild("Fence");
    // One collider serves the whole side. LookRotation lays the object's z axis along the fence,
    // which is why the length is the box's z size, and 0.55 is half its height.
    fence.SetPositionAndRotation((a + b) * 0.5f + Vec3{0, 0.55f, 0}, Quat::LookRotation(b - a));
    fence.AddComponent<engine::BoxCollider>(Vec3{0.2f, 1.1f, length});
    // Going clockwise, the right-hand side faces the grounds, so its negative points outward. On
    // the first side, heading 0, it is -x.
    const Vec3 out = RightOf(HeadingOfVector(b - a)) * -1.0f;
    for (float s = 8.0f; s < length; s += 17.0f) {
      // Trees stand 6 to 11 m beyond the fence, at a distance that varies with s but is the same
      // on every run: s = 8 gives 6 + 2.96 = 8.96 m.
      const Vec3 p = a + (b - a) * (s / length) + out * (6.0f + std::fmod(s * 0.37f, 5.0f));
      Solid(ground, "Tree", p, {0.6f, 3.0f, 0.6f});
      CityProps::AddTree(batch, pal, p, static_cast<int>(s) + i);
    }
  }
  batch.Build(ground, "Looks");
}

// One level: its spawn point, the road along its path, and the stop with its two bays.
void Level(engine::Scene& scene, const TestDriveScene::Route& r, const CityPalette& pal,
           const std::shared_ptr<Material>& bay) {
  SceneObject& level = scene.CreateObject(r.level);
  SceneObject& spawn = level.CreateChild("SpawnPoint");
  spawn.SetPositionAndRotation(r.start, Quat::AngleAxis(r.startHeading, Vec3::Up()));
  spawn.AddComponent<BusSpwanPoint>();
  // The route's path stops short of the mark. The road goes on through it and 20 m further, so on
  // the straight it ends at z = 120. The wrong bay's path is not part of the network.
  std::vector<Vec3> road = r.path;
  road.push_back(r.mark);
  road.push_back(r.mark + HeadingVector(r.markHeading) * 20.0f);
  LevelRoad(level, road, r.start, r.startHeading, pal);
  level.AddComponent<RoadNetwork>().AddPolyline(road, kRoadWidth * 0.5f);

  const Vec3 right = RightOf(r.markHeading);
  const Vec3 behind = HeadingVector(r.markHeading) * -kBayMarkerBehind;
  // The volume is centred midway between the bays and is 2 * 3.8 + 0.4 = 8 m wide. On the straight
  // it spans x from -2.1 to 5.9 and z from 92 to 108.
  Volume(level, "BusStop1", "PassengerStop", r.mark + right * (kBayPitch * 0.5f) + Vec3{0, 1.5f, 0},
         r.markHeading, {2.0f * kBayPitch + 0.4f, 3.0f, 16.0f});
  SceneObject& good = Volume(level, "RightBay", "RightParking", r.mark + behind + Vec3{0, 0.3f, 0},
                             r.markHeading, {3.0f, 0.6f, 1.0f});
  SceneObject& wrong =
      Volume(level, "WrongBay", "WrongParking", r.mark + behind + right * kBayPitch + Vec3{0, 0.3f, 0},
             r.markHeading, {3.0f, 0.6f, 1.0f});
  // The offset undoes the marker's shift, so the paint is centred on the mark while the collider
  // stays 8.5 m behind it. Its centre is at 0.3 - 0.29 = 0.01, which puts its top at 0.02: above
  // the asphalt, below the lane lines.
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
  // Window returns the inner box, but the object it hides is the dimmed screen around it. The menu
  // must hold that parent, or showing the panel would leave it hidden.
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
  // The lane change takes z = 40 to 70. The wrong mark must equal the mark plus kBayPitch to its
  // right, which is where Level puts the other bay.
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
    // Starts at (60, 0, 20) heading +z and ends at (85, 0, 45) heading +x. At 45 degrees it passes
    // about (67.3, 0, 37.7).
    r.path.push_back(centre + Vec3{-radius * std::cos(a), 0, radius * std::sin(a)});
  }
  r.mark = {135, 0, 45};
  r.markHeading = 90.0f;
  r.wrongPath = r.path;
  r.wrongPath.push_back({95, 0, 45});
  // At heading 90 the right-hand side is -z, so the wrong lane is at 45 - 3.8 = 41.2.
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
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      SceneObject& tile = ground.CreateChild("GroundTile");
      // Centred half a metre down, the 1 m thick tiles have their top at y = 0. Three by three of
      // them cover -300 to 300, the same area as the drawn lawn.
      tile.SetPosition({200.0f * static_cast<float>(i), -0.5f, 200.0f * static_cast<float>(j)});
      tile.AddComponent<engine::BoxCollider>(Vec3{200, 1, 200});
    }
  }
  const CityPalette pal;
  ProvingGround(ground, pal);

  const DrivingView::Look look;
  // The result of GetComponent is used unchecked, so the main camera's object must carry a
  // FollowCamera.
  DrivingView::AddMainCamera(scene, look, 17.0f).Object().GetComponent<engine::FollowCamera>()->target = &bus;
  DrivingView::AddSun(scene, look);
  SceneObject& stopCam = scene.CreateObject("BusCam");
  stopCam.SetTag("BusCam");
  stopCam.AddComponent<engine::Camera>();
  scene.CreateObject("GearBox").AddComponent<engine::GearButton>();

  auto bay = Material::Make("BayMarking", Color::Rgb(240, 240, 240));
  Level(scene, Straight(), pal, bay);
  Level(scene, Curve(), pal, bay);
  Interface(scene);
}

int TestDriveScene::AddTo(engine::SceneCatalogue& catalogue) {
  return catalogue.Add({kName, nullptr, [](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
}
