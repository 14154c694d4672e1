#include "scenes/NewCityLevelScene.h"

#include "game/route/Autoplay.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshKit.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/GearButton.h"
#include "game/camera/StopViewCamera.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hazards/CrashManager.h"
#include "game/hud/CityUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/route/BusManager.h"
#include "game/route/BusSelector.h"
#include "game/route/DropPassengers.h"
#include "game/route/MovePassengerManager.h"
#include "game/route/NavigationArrowHover.h"
#include "game/route/RoadNetwork.h"
#include "game/route/RoutePath.h"
#include "game/state/SceneNames.h"
#include "scenes/BusBuilder.h"
#include "scenes/BusCatalogue.h"
#include "scenes/CityInterface.h"
#include "scenes/CityLevelGroup.h"
#include "scenes/CityPalette.h"
#include "scenes/CityStreets.h"
#include "scenes/DrivingView.h"
#include "scenes/LevelSceneRecipe.h"
#include "scenes/PassengerFigure.h"
#include "scenes/WithinCityLevelData.h"

using engine::Color;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;

namespace {

// Within this distance of the level's route (metres) a rescue takes the route's way.
constexpr float kRouteReach = 12.0f;

// What the preparation hands to the build.
using Prepared = PreparedLevels<std::optional<WithinCityLevelData>>;

// The bus-stop parts of a bus: its controller, door figures, front-door drop point, passenger
// templates and crash counter.
void FitForStops(SceneObject& bus, float length, const CityPalette& pal) {
  auto& manager = bus.AddComponent<BusManager>();
  manager.ray = bus.FindChild("Ray");
  SceneObject& door = bus.CreateChild("FrontDoorDropPoint");
  door.SetLocalPosition({-1.6f, 0.0f, length * 0.5f - 1.2f});
  manager.frontDoorDropPoint = &door;
  for (std::size_t i = 0; i < 3; ++i) {
    auto clothes = pal.clothes[i];
    auto skin = pal.skin;
    manager.passengersToDrop.push_back(
        {"Passenger" + std::to_string(i), engine::Quat::AngleAxis(-90.0f, Vec3::Up()),
         [clothes, skin](SceneObject& o) {
           PassengerFigure::Dress(o, clothes, skin);
           // They step down from the door onto the paving.
           o.AddComponent<MovePassengerManager>().ground.heightAt = &CityStreets::GroundHeightAt;
         }});
  }
  // Figures seen in the doorways; the sequencer hides them when the level starts.
  for (int i = 0; i < 2; ++i) {
    SceneObject& f = bus.CreateChild("FrontDoorPassenger" + std::to_string(i));
    f.SetLocalPosition({-0.8f, 0.4f, length * 0.5f - 1.0f - 0.7f * static_cast<float>(i)});
    PassengerFigure::Dress(f, pal.clothes[static_cast<std::size_t>(i) + 2], pal.skin);
    manager.frontDoorPassengers.push_back(&f);
  }
  SceneObject& back = bus.CreateChild("BackDoorPassenger");
  back.SetLocalPosition({-0.8f, 0.4f, -1.0f});
  PassengerFigure::Dress(back, pal.clothes[4], pal.skin);
  manager.backDoorPassengers.push_back(&back);
  bus.FindChild("CrashSensor")->AddComponent<CrashManager>();
  // The first touch of the level's road works is counted on the bus's sensor, its first child.
  if (bus.ChildCount() > 0) bus.Child(0)->AddComponent<BusParkingComplete>();
}

// The navigation arrow: one flat shape, a shaft under a triangular head, pointing along its
// forward axis; the hover turns its face to the camera, so it reads as a single arrow from any
// heading. The head's flat back edge tells which end is the tip: a diamond read the same both
// ways, and pointing back at the camera it looked like an arrow pointing ahead.
void NavArrow(engine::Scene& scene, const CityPalette& pal, SceneObject& chaseCamera) {
  constexpr float kScale = 1.4f, kTip = 1.4f;
  SceneObject& arrow = scene.CreateObject("NavArrow");
  auto& hover = arrow.AddComponent<NavigationArrowHover>();
  SceneObject& shape = arrow.CreateChild("ArrowShape");
  hover.shape = &shape;
  hover.chaseCamera = &chaseCamera;
  hover.tipReach = kTip * kScale;
  hover.backTilt = 25.0f;
  shape.SetLocalScale({kScale, kScale, kScale});
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshKit kit(*mesh);
  kit.Box({0, 0, -0.575f}, {0.55f, 0.1f, 1.65f}, Color::White());
  // The head is drawn in the x-y plane and laid flat (its y along the arrow), a little thicker
  // than the shaft so the two faces never fight where they overlap.
  kit.Place(Vec3{}, engine::Quat::AngleAxis(90.0f, Vec3::Right()));
  kit.Prism({{-0.8f, 0.2f}, {0.8f, 0.2f}, {0.0f, kTip}}, -0.06f, 0.06f, Color::White());
  shape.AddComponent<ShapeRenderer>(std::move(mesh), pal.navArrow).castsShadow = false;
}

void Cameras(engine::Scene& scene, const CityPalette& pal) {
  DrivingView::Look look;
  look.sunIntensity = 0.95f;
  engine::Camera& view = DrivingView::AddMainCamera(scene, look, 18.5f);
  NavArrow(scene, pal, view.Object());
  DrivingView::AddStopCamera(scene, view).Object().AddComponent<StopViewCamera>();
  DrivingView::AddSun(scene, look);
}

void Build(engine::Scene& scene, const Prepared& prepared, const NewCityLevelScene::Options& options) {
  for (const std::string& e : prepared.errors) engine::DebugLog::Write(e);
  CityPalette pal;

  auto& levels = scene.CreateObject("LevelManager").AddComponent<WithInCityLevels>();
  auto& selector = scene.CreateObject("BusSelector").AddComponent<BusSelector>();
  std::vector<BusManager*> managers;
  // The garage catalogue's buses, in its order, each drawn with its shared (painted) body material.
  selector.buses = BusCatalogue::BuildAll(scene);
  for (std::size_t i = 0; i < selector.buses.size(); ++i) {
    SceneObject& bus = *selector.buses[i];
    FitForStops(bus, BusCatalogue::Buses()[i].length, pal);
    managers.push_back(bus.GetComponent<BusManager>());
  }
  Cameras(scene, pal);
  scene.CreateObject("GearBox").AddComponent<engine::GearButton>();

  std::vector<Vec3> keepClear;
  std::vector<std::vector<Vec3>> lanes;
  if (prepared.data) {
    for (const auto& level : prepared.data->levels) {
      for (const auto& stop : level.stops) keepClear.push_back(stop.mark);
      keepClear.push_back(level.finish.mark);
      lanes.push_back(level.path);
    }
  }
  SceneObject& city = CityStreets::Build(scene, pal, keepClear, lanes);
  if (prepared.data) {
    // Indexed by level number; a level whose data was refused has no group.
    levels.WithinCityLvlAry.assign(static_cast<std::size_t>(prepared.data->listed), nullptr);
    for (const auto& level : prepared.data->levels) {
      levels.WithinCityLvlAry[static_cast<std::size_t>(level.number - 1)] =
          &CityLevelGroup::Build(scene, pal, level, options.autoplay || Autoplay::enabled);
    }
  }

  CityInterface::Parts ui = CityInterface::Build(scene, levels);
  const int chosen = CityLevels::WithinCityLoadLevel;
  // A rescued bus faces on along the chosen level's route, where it is near enough to be the road.
  const WithinCityLevelData::Level* playing = prepared.data ? prepared.data->Find(chosen) : nullptr;
  auto* roads = city.GetComponent<RoadNetwork>();
  if (playing != nullptr && roads != nullptr) {
    roads->routeAhead = [route = RoutePath(playing->path)](const Vec3& p) {
      const RoutePath::Projection at = route.Project(p);
      return at.offset <= kRouteReach ? route.DirectionAt(at.along) : Vec3{};
    };
  }
  if (!prepared.data || prepared.data->Find(chosen) == nullptr) {
    std::vector<std::string> why = prepared.data ? prepared.data->WhyNotPlayable(chosen) : prepared.errors;
    engine::DebugLog::Write("Bus-stop level " + std::to_string(chosen) + " cannot be played: " +
                            (why.empty() ? std::string("the level file gave nothing") : why.front()));
    // On screen the fault without the file and level it is in, which the title says.
    for (std::string& line : why) {
      const auto cut = line.find(": level ");
      if (cut != std::string::npos) {
        const auto after = line.find(": ", cut + 8);
        if (after != std::string::npos) line = line.substr(after + 2);
      }
    }
    CityInterface::LevelUnavailable(*ui.ui, "LEVEL " + std::to_string(chosen) + " UNAVAILABLE", why);
  }
  // The HUD's gear buttons act through the dashboard gear button.
  ui.ui->gearBox = scene.Find("GearBox");
  for (BusManager* m : managers) {
    m->uiManager = ui.ui;
    m->FailedRewardedPanel = ui.offerPanel;
    m->filledImage = ui.offerBar;
  }
  auto& drop = scene.CreateObject("DropPassengers").AddComponent<DropPassengers>();
  drop.navArrow = scene.Find("NavArrow");
}

}  // namespace

engine::SceneRecipe NewCityLevelScene::Recipe(const Options& options, const engine::AssetSource* assets) {
  std::string file = options.levelFile.empty() ? WithinCityLevelData::kAssetName : options.levelFile;
  return LevelSceneRecipe<std::optional<WithinCityLevelData>>(
      SceneNames::kWithinCity, assets, std::move(file),
      [](const engine::AssetSource& assets, const std::string& name, std::vector<std::string>& errors) {
        return WithinCityLevelData::Load(assets, name, errors);
      },
      [options](engine::Scene& scene, const Prepared& prepared) { Build(scene, prepared, options); });
}

int NewCityLevelScene::AddTo(engine::SceneCatalogue& catalogue, const Options& options,
                             const engine::AssetSource* assets) {
  return catalogue.Add(Recipe(options, assets));
}
