/*
 * Turns a parking level file into a playable scene. The recipe loads the data and hands it to
 * Build, which makes the buses, camera, sun and yard, then one root group per level with its spawn
 * point, bay and obstacles, and last the interface. The groups exist before the interface does, so
 * Build goes over them again at the end to fill in the title texts and the manager that the
 * obstacles report to. Materials and obstacle meshes are shared between objects rather than made
 * for each one.
 */
#include "scenes/FreeRideScene.h"

#include <array>
#include <optional>

#include "engine/core/DebugLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/GearButton.h"
#include "game/hazards/BarrierScript.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hazards/CelebrationBurst.h"
#include "game/hazards/MterialChanging.h"
#include "game/hud/BayMarker.h"
#include "game/hud/GUIManager.h"
#include "game/hud/LevelBanner.h"
#include "game/levelselect/BusLevelLoad.h"
#include "game/route/BusSelector.h"
#include "game/route/Autoplay.h"
#include "game/route/BusSpwanPoint.h"
#include "game/route/ParkingAutopilot.h"
#include "game/route/LevelScript.h"
#include "game/state/SceneNames.h"
#include "scenes/BusBuilder.h"
#include "scenes/BusCatalogue.h"
#include "engine/render/MeshKit.h"
#include "scenes/ChevronShape.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/FreeRideInterface.h"
#include "scenes/LevelSceneRecipe.h"
#include "scenes/ParkingLevelData.h"
#include "scenes/ParkingYard.h"
#include "scenes/DrivingView.h"

using engine::Color;
using engine::Material;
using engine::Quat;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;
using Data = ParkingLevelData;

namespace {

using Prepared = PreparedLevels<std::optional<ParkingLevelData>>;

// One set is made per Build and handed down by reference; the renderers take shared pointers to
// these materials, so changing a material changes every part drawn with it.
struct Paints {
  std::shared_ptr<Material> line = Material::Make("BayLine", Color::Rgb(250, 250, 250));
  std::shared_ptr<Material> bayFill = Material::Make("BayFill", Color::Rgb(60, 170, 90));
  std::shared_ptr<Material> cone = Material::Make("Cone", Color::Rgb(255, 120, 30));
  // Also paints the cone's band, so a new colour here shows on both.
  std::shared_ptr<Material> barrier = Material::Make("Barrier", Color::Rgb(245, 245, 245));
  std::shared_ptr<Material> block = Material::Make("Block", Color::Rgb(160, 160, 155));
  // Serves both the barrier's red parts and the band round a block.
  std::shared_ptr<Material> stripe = Material::Make("Stripe", Color::Rgb(220, 40, 40));
  std::shared_ptr<Material> glass = Material::Make("BusGlass", Color::Rgb(110, 150, 180));
  std::shared_ptr<Material> tyre = Material::Make("Tyre", Color::Rgb(30, 30, 30));
  std::vector<std::shared_ptr<Material>> parkedBuses = {Material::Make("ParkedBlue", Color::Rgb(60, 110, 190)),
                                                        Material::Make("ParkedWhite", Color::Rgb(230, 230, 225)),
                                                        Material::Make("ParkedRed", Color::Rgb(190, 60, 50)),
                                                        Material::Make("ParkedGreen", Color::Rgb(70, 150, 90))};
  // Unlit, so the warning reads the same in sun and shade.
  std::shared_ptr<Material> red = Material::Make("Warning", Color::Rgb(235, 30, 30));
  std::shared_ptr<Material> marker = Material::Make("BayMarker", Color::Rgb(40, 215, 110));
  std::vector<std::shared_ptr<Material>> confetti = {
      Material::Make("ConfettiRed", Color::Rgb(240, 60, 60)), Material::Make("ConfettiGold", Color::Rgb(255, 210, 40)),
      Material::Make("ConfettiBlue", Color::Rgb(60, 140, 255)), Material::Make("ConfettiGreen", Color::Rgb(60, 220, 110)),
      Material::Make("ConfettiPink", Color::Rgb(255, 110, 200))};
  // Line, floor, warning and confetti are set unlit here; the bay's arrow and the obstacle paints
  // keep the material's default.
  Paints() {
    line->unlit = true;
    red->unlit = true;
    bayFill->unlit = true;
    for (auto& m : confetti) m->unlit = true;
  }
};

// Headings in the level data are turns in degrees about the up axis; spawn, bay and obstacles all
// go through here and so share one convention.
Quat Heading(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up());
}

// The meshes every cone and road-works barrier shares, the foot at the origin, in parts each with
// its own material, so that the flash of a touch turns all of it warning red.
struct ObstacleMeshes {
  std::shared_ptr<engine::Mesh> coneBody = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> coneBand = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> barrierRed = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> barrierWhite = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> busBody = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> busGlass = std::make_shared<engine::Mesh>();
  std::shared_ptr<engine::Mesh> busDark = std::make_shared<engine::Mesh>();
  // Bus and barrier are built at the sizes that Data::SizeOf also gives their colliders, so
  // drawing and collision agree. The cone is built in its own units and scaled in Dress instead.
  ObstacleMeshes() {
    engine::MeshKit bus(*busBody), glass(*busGlass), dark(*busDark);
    const Vec3 parked = Data::SizeOf(Data::Kind::kBus);
    CityProps::BuildParkedBus(bus, glass, dark, parked.x, parked.y, parked.z);
    engine::MeshKit body(*coneBody), band(*coneBand), red(*barrierRed), white(*barrierWhite);
    CityProps::BuildCone(body, band);
    const Vec3 barrier = Data::SizeOf(Data::Kind::kBarrier);
    CityProps::BuildRoadworksBarrier(red, white, barrier.x, barrier.y);
  }
  // Built on the first call and kept until the program ends, so later scenes reuse the same
  // meshes. Nothing may reshape them for a single obstacle, as that would alter all the others.
  static const ObstacleMeshes& Get() {
    static const ObstacleMeshes meshes;
    return meshes;
  }
};

// Many renderers point at one mesh; offset and scale are what fit it to a particular object.
ShapeRenderer& DrawMesh(SceneObject& o, const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<Material>& m,
                        const Vec3& offset, const Vec3& scale = {1, 1, 1}) {
  return o.AddComponent<ShapeRenderer>(std::shared_ptr<const engine::Mesh>(mesh), m, offset, scale);
}

// The drawn parts of an obstacle, centred on its object (its collider's centre).
void Dress(SceneObject& ob, Data::Kind kind, const Vec3& size, const Paints& p, std::size_t index) {
  const float h = size.y;
  switch (kind) {
    case Data::Kind::kCone: {
      // A real cone, 0.75 m in its own units, grown to the obstacle's footprint.
      const Vec3 scale{size.x / 0.42f, h / 0.75f, size.z / 0.42f};
      // The mesh has its foot at the origin but the object sits at the collider's centre, hence
      // the shift down by half the height. A cone 1.5 m high would get a vertical scale of 1.5 /
      // 0.75 = 2 and an offset of -0.75.
      DrawMesh(ob, ObstacleMeshes::Get().coneBody, p.cone, {0, -h * 0.5f, 0}, scale);
      DrawMesh(ob, ObstacleMeshes::Get().coneBand, p.barrier, {0, -h * 0.5f, 0}, scale);
      break;
    }
    case Data::Kind::kBarrier:
      // Road-works barrier: a striped board on two feet.
      DrawMesh(ob, ObstacleMeshes::Get().barrierRed, p.stripe, {0, -h * 0.5f, 0});
      DrawMesh(ob, ObstacleMeshes::Get().barrierWhite, p.barrier, {0, -h * 0.5f, 0});
      break;
    case Data::Kind::kBlock:
      ob.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, p.block);
      // The band is 2 cm larger than the block across, so it stands out 1 cm on each side and does
      // not flicker against the block's faces. Its centre lies a quarter of the height above the
      // middle, at three quarters of the block's height.
      ob.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{size.x + 0.02f, 0.15f, size.z + 0.02f}, p.stripe,
                                     Vec3{0, h * 0.25f, 0});
      break;
    case Data::Kind::kBus: {
      const auto& meshes = ObstacleMeshes::Get();
      // The remainder keeps any index inside the list: with four paints, index 5 gives 5 % 4 = 1,
      // the white bus.
      const auto& paint = p.parkedBuses[index % p.parkedBuses.size()];
      DrawMesh(ob, meshes.busBody, paint, {0, -h * 0.5f, 0});
      DrawMesh(ob, meshes.busGlass, p.glass, {0, -h * 0.5f, 0});
      DrawMesh(ob, meshes.busDark, p.tyre, {0, -h * 0.5f, 0});
      break;
    }
  }
}

void Obstacle(SceneObject& group, const Data::Obstacle& o, const Paints& p, GUIManager* ui, std::size_t index) {
  const Vec3 size = Data::SizeOf(o.kind);
  SceneObject& ob = group.CreateChild(Data::NameOf(o.kind));
  // The level file gives the point on the ground; the object is raised by half its height so that
  // the collider stands on it.
  ob.SetPositionAndRotation(o.position + Vec3{0, size.y * 0.5f, 0}, Heading(o.heading));
  Dress(ob, o.kind, size, p, index);
  // Only the barrier is a trigger, which reports an overlap without blocking the bus; the other
  // kinds are solid. Each case needs its own touch script, and the casts give both branches the
  // common base type.
  const bool trigger = o.kind == Data::Kind::kBarrier;
  ob.AddComponent<engine::BoxCollider>(size, trigger);
  ObstacleTouch* rule = trigger ? static_cast<ObstacleTouch*>(&ob.AddComponent<BarrierScript>())
                                : static_cast<ObstacleTouch*>(&ob.AddComponent<MterialChanging>());
  // The flash turns every drawn part red, then back to its own colour.
  rule->red = p.red;
  rule->uiManager = ui;
}

// Everything of a level hangs under the returned group. Obstacles must stay its direct children,
// because Build finds them by comparing their parent with the group.
SceneObject& LevelGroup(engine::Scene& scene, const Data::Level& level, const Paints& p, GUIManager* ui,
                        bool autoplay) {
  SceneObject& group = scene.CreateObject("Level" + std::to_string(level.number));
  group.AddComponent<LevelScript>().cash = level.cash;
  auto& banner = group.AddComponent<LevelBanner>();
  banner.text = "Level " + std::to_string(level.number) + ": " + level.name;
  // Parallel is tested first, so a level marked both parallel and reverseIn shows the kerb hint.
  banner.hint = level.parallel    ? "Reverse in beside the kerb"
                : level.reverseIn ? "Back into the green bay"
                                  : "Drive into the green bay";
  SceneObject& spawn = group.CreateChild("SpawnPoint");
  spawn.SetPositionAndRotation(level.spawn.position, Heading(level.spawn.heading));
  spawn.AddComponent<BusSpwanPoint>();
  // The bay: a green floor between white lines, and at its far end the volume the bus's sensor
  // must reach, so that the whole bus is inside the lines when it counts.
  SceneObject& bay = group.CreateChild("Bay");
  bay.SetPositionAndRotation(level.bay.position, Heading(level.bay.heading));
  // A bus centred in the bay has 0.7 m to spare at each end and 0.75 m on each side.
  const float len = Data::kBusLength + 1.4f, wide = Data::kBusWidth + 1.5f;
  // The floor reaches from 0.01 to 0.03 m above the bay's origin and the lines from 0.01 to 0.05
  // m, so the lines show on top where they overlap.
  bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{wide, 0.02f, len}, p.bayFill, Vec3{0, 0.02f, 0});
  for (float side : {-1.0f, 1.0f})
    bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.2f, 0.04f, len}, p.line,
                                    Vec3{side * wide * 0.5f, 0.03f, 0});
  bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{wide, 0.04f, 0.2f}, p.line,
                                  Vec3{0, 0.03f, len * 0.5f});
  // A green arrow floating over the bay, pointing down at it, so it can be found across the lot.
  SceneObject& marker = bay.CreateChild("BayMarker");
  marker.SetLocalPosition({0, 7.0f, 0});
  // The quarter turn points local +z at the ground. The shaft, 2.2 long and centred at -0.9,
  // therefore lies mostly above the origin, from -2.0 to 0.2 before the doubling.
  marker.SetLocalRotation(Quat::AngleAxis(90.0f, Vec3::Right()));
  marker.SetLocalScale({2.0f, 2.0f, 2.0f});
  marker.AddComponent<BayMarker>();
  marker.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.5f, 0.5f, 2.2f}, p.marker, Vec3{0, 0, -0.9f})
      .castsShadow = false;
  ChevronShape::Add(marker, p.marker, Vec3{0.5f, 0.5f, 1.8f}, 1.2f, false);
  SceneObject& stop = bay.CreateChild("FinishPointStop");
  stop.SetTag("FinishPointStop");
  // The bay ends at half the bus length plus 0.7 m, so the centre of this volume is 2.1 m short of
  // the end line. Changing the bay's length means checking this offset too.
  stop.SetLocalPosition({0, 1.0f, Data::kBusLength * 0.5f - 1.4f});
  stop.AddComponent<engine::BoxCollider>(Vec3{1.0f, 2.0f, 0.5f}, true);
  // Adding the level number shifts the paints from level to level: in level 3 the first obstacle
  // has index 3 and would be green if it is a bus, the next has 4 and would be blue.
  for (std::size_t i = 0; i < level.obstacles.size(); ++i) Obstacle(group, level.obstacles[i], p, ui, i + level.number);
  if (autoplay) {
    auto& pilot = group.AddComponent<ParkingAutopilot>();
    for (const Data::Pose& g : level.guide) pilot.targets.push_back({g.position, g.heading});
    // Counts the guide poses, which come first in the list. Two of them give four targets in an
    // ordinary level (guide, guide, approach, bay) and three in a parallel one, which has no
    // approach pose; the bay must stay last.
    pilot.passNear = level.guide.size();
    if (!level.parallel) {
      const Data::Pose a = Data::Approach(level);
      pilot.targets.push_back({a.position, a.heading});
    }
    pilot.targets.push_back({level.bay.position, level.bay.heading});
  }
  return group;
}

// The colours are captured by value because the template is used after Build's Paints is gone. A
// rise of 13 gives a range of 13 to 18.
engine::ObjectTemplate Burst(const Paints& p, std::uint32_t seed, float rise) {
  auto colours = p.confetti;
  return {"Celebration", {}, [colours, seed, rise](SceneObject& o) {
            auto& burst = o.AddComponent<CelebrationBurst>();
            burst.colours = colours;
            burst.seed = seed;
            burst.minRise = rise;
            burst.maxRise = rise + 5.0f;
          }};
}

// Load errors are logged and do not stop the build: without data there are no level groups, yet
// the yard, buses and interface are still made.
void Build(engine::Scene& scene, const Prepared& prepared, bool autoplay) {
  for (const std::string& e : prepared.errors) engine::DebugLog::Write(e);
  Paints p;
  auto& levels = scene.CreateObject("LevelManager").AddComponent<BusLevelLoad>();
  auto& selector = scene.CreateObject("BusSelector").AddComponent<BusSelector>();
  std::vector<BusParkingComplete*> sensors;
  // The catalogue's buses, so the player parks the bus chosen in the garage in its chosen paint.
  selector.buses = BusCatalogue::BuildAll(scene);
  // Every bus of the catalogue gets a sensor, since any of them may be the chosen one. Each must
  // have a first child to carry it.
  for (SceneObject* bus : selector.buses) sensors.push_back(&bus->Child(0)->AddComponent<BusParkingComplete>());
  // As in the city: the far lots fade into the haze, and what is beyond it is not drawn.
  const DrivingView::Look look;
  DrivingView::AddMainCamera(scene, look, 17.0f);
  DrivingView::AddSun(scene, look);
  scene.CreateObject("GearBox").AddComponent<engine::GearButton>();
  SceneObject& celebration = scene.CreateObject("Celebration");
  ParkingYard::Build(scene, CityPalette{}, FreeRideScene::kLotPitch);

  std::vector<SceneObject*> groups;
  if (prepared.data) {
    // The interface does not exist yet, so the obstacles start with a null manager, replaced
    // further down.
    for (const auto& level : prepared.data->levels) groups.push_back(&LevelGroup(scene, level, p, nullptr, autoplay));
  }
  FreeRideInterface::Parts ui = FreeRideInterface::Build(scene, levels);
  levels.levels = groups;
  for (SceneObject* g : groups) {
    // LevelGroup puts a LevelBanner on every group, so the lookup needs no null check.
    g->GetComponent<LevelBanner>()->target = ui.title;
    g->GetComponent<LevelBanner>()->hintTarget = ui.hint;
  }
  // The obstacles ask the scene's own manager for the fail panel.
  for (SceneObject* g : groups) {
    for (SceneObject* o : scene.AllObjects()) {
      if (o->Parent() == g) {
        // Spawn point and bay are children of the group as well but carry no touch rule, hence the
        // test.
        if (auto* rule = o->GetComponent<ObstacleTouch>()) rule->uiManager = ui.ui;
      }
    }
  }
  for (BusParkingComplete* s : sensors) {
    s->psParent = &celebration;
    s->uiManager = ui.ui;
    s->ParkingCash = ui.parkingCash;
    // The two bursts differ in seed and in height, 13 to 18 against 15 to 20, so that they do not
    // coincide.
    s->FirePartical = {Burst(p, 7, 13.0f), Burst(p, 11, 15.0f)};
  }
}

}  // namespace

// File name and autoplay are copied out of options, as the recipe can run after the caller's
// options are gone. An empty file name selects the default asset.
engine::SceneRecipe FreeRideScene::Recipe(const Options& options, const engine::AssetSource* assets) {
  std::string file = options.levelFile.empty() ? ParkingLevelData::kAssetName : options.levelFile;
  const bool autoplay = options.autoplay;
  return LevelSceneRecipe<std::optional<ParkingLevelData>>(
      SceneNames::kFreeRide, assets, std::move(file),
      [](const engine::AssetSource& assets, const std::string& name, std::vector<std::string>& errors) {
        return ParkingLevelData::Load(assets, name, errors);
      },
      [autoplay](engine::Scene& scene, const Prepared& prepared) {
        // Autoplay::enabled is read when the scene is built, so switching it on after the recipe
        // was made still takes effect.
        Build(scene, prepared, autoplay || Autoplay::enabled);
      });
}

int FreeRideScene::AddTo(engine::SceneCatalogue& catalogue, const Options& options,
                         const engine::AssetSource* assets) {
  return catalogue.Add(Recipe(options, assets));
}
