/*
 * Turns the level file into a playable scene in two steps. The recipe first loads the level data
 * and collects its faults, then hands both to a build step that creates the scene's objects. That
 * step makes the level manager and the buses before the journeys and the interface exist, and
 * fills in their references as those are built, so its order matters twice: for the wiring and for
 * the order of the root objects.
 */
#include "scenes/CityToCityScene.h"

#include <memory>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/route/Autoplay.h"
#include "game/route/BusSelector.h"
#include "game/route/GameController.h"
#include "game/state/SceneNames.h"
#include "scenes/BusCatalogue.h"
#include "scenes/CityPalette.h"
#include "scenes/CityToCityLevelData.h"
#include "scenes/Countryside.h"
#include "scenes/DrivingView.h"
#include "scenes/IntercityInterface.h"
#include "scenes/JourneyGroup.h"
#include "scenes/LevelSceneRecipe.h"

using engine::Color;
using engine::SceneObject;

namespace {

using Prepared = PreparedLevels<CityToCityLevelData>;

// One Look feeds both the camera and the sun, so every field must be set before the two calls;
// fields not set here keep DrivingView's defaults.
void Cameras(engine::Scene& scene) {
  // Open country: a paler sky and a longer haze than in the city.
  DrivingView::Look look;
  look.skyTop = Color::Rgb(80, 140, 225);
  look.skyHorizon = Color::Rgb(215, 230, 245);
  look.fogStart = 80.0f;
  look.fogEnd = 400.0f;
  look.sunAngles = {45.0f, 60.0f, 0.0f};
  look.sunColor = Color::Rgb(255, 244, 220);
  DrivingView::AddMainCamera(scene, look, 17.0f);
  DrivingView::AddSun(scene, look);
}

void Build(engine::Scene& scene, const Prepared& prepared, const CityToCityScene::Options& options) {
  for (const std::string& e : prepared.errors) engine::DebugLog::Write(e);
  CityPalette pal;

  auto& levels = scene.CreateObject("LevelManager").AddComponent<CityToCityLevels>();
  auto& selector = scene.CreateObject("BusSelector").AddComponent<BusSelector>();
  std::vector<GameController*> controllers;
  // The garage catalogue's buses, in its order, each drawn with its shared (painted) body material.
  selector.buses = BusCatalogue::BuildAll(scene);
  // Kept in a list because the panels these controllers need are not built until the end of this
  // function.
  for (SceneObject* bus : selector.buses) controllers.push_back(&bus->AddComponent<GameController>());
  Cameras(scene);
  Countryside::Build(scene, pal, prepared.data);

  // Entry i for level i + 1; a journey left out of the file leaves its entry empty.
  levels.Newcitylevels.assign(CityToCityLevelData::kLevels, nullptr);
  for (const auto& level : prepared.data.levels) {
    // Level 3 goes to entry 2. The index is not checked here, so numbers must lie within
    // 1..kLevels. Autoplay is on if either the scene's option or the global switch asks for it.
    levels.Newcitylevels[static_cast<std::size_t>(level.number - 1)] =
        &JourneyGroup::Build(scene, pal, level, prepared.data, options.autoplay || Autoplay::enabled);
  }

  // Built after the journeys, so that the table in levels is already filled when the interface
  // receives it.
  IntercityInterface::Parts ui = IntercityInterface::Build(scene, levels);
  // Every bus shares the same panels, so whichever one the selector shows drives the same
  // interface.
  for (GameController* c : controllers) {
    c->uiManager = ui.ui;
    c->NewFailedRewardedPanel = ui.offerPanel;
    c->filledImage = ui.offerBar;
    c->cashPriceText = ui.cashPriceText;
    c->passengerText = ui.passengerText;
  }
}

}  // namespace

engine::SceneRecipe CityToCityScene::Recipe(const Options& options, const engine::AssetSource* assets) {
  std::string file = options.levelFile.empty() ? CityToCityLevelData::kAssetName : options.levelFile;
  // The build step holds its own copy of options, since it runs after this function has returned
  // and the caller's object may be gone.
  return LevelSceneRecipe<CityToCityLevelData>(
      SceneNames::kCityToCity, assets, std::move(file),
      [](const engine::AssetSource& assets, const std::string& name, std::vector<std::string>& errors) {
        return CityToCityLevelData::Load(assets, name, errors);
      },
      [options](engine::Scene& scene, const Prepared& prepared) { Build(scene, prepared, options); });
}

int CityToCityScene::AddTo(engine::SceneCatalogue& catalogue, const Options& options,
                           const engine::AssetSource* assets) {
  return catalogue.Add(Recipe(options, assets));
}
