/*
 * Fills the engine's scene catalogue with pairs of a scene name and a function that builds the
 * scene, and settles how a run starts. The menu, level selection, test drive and launcher are
 * registered here directly, while the garage and the level scenes add themselves through their
 * AddTo. PrepareStore takes the name of the scene a run opens with, which need not be the one
 * FirstScene gives.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/GameSettings.h"
#include "game/state/SceneNames.h"
#include "scenes/AssetPaths.h"
#include "scenes/CityToCityScene.h"
#include "scenes/FreeRideScene.h"
#include "scenes/GarageScene.h"
#include "scenes/LauncherScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/NewCityLevelScene.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

void SceneRegistry::RegisterAll(engine::Engine& engine) {
  engine::SceneCatalogue& catalogue = engine.Catalogue();
  const auto launcher = [](engine::Scene& s, const engine::ScenePayload&) { LauncherScene::Build(s); };
  // The builders of SceneNames::kBuildOrder, in that order.
  catalogue.Add({std::string(SceneNames::kSplash), nullptr,
                 [](engine::Scene& s, const engine::ScenePayload&) { MainMenuScene::BuildSplash(s); }});
  catalogue.Add({std::string(SceneNames::kMainMenu), nullptr,
                 [](engine::Scene& s, const engine::ScenePayload&) { MainMenuScene::BuildMenu(s); }});
  // Called between the main menu and level selection to keep the build order.
  GarageScene::AddTo(catalogue);
  catalogue.Add({std::string(SceneNames::kLevelSelection), nullptr,
                 [](engine::Scene& s, const engine::ScenePayload&) { LevelSelectionScene::Build(s); }});
  // The level files are read from the engine's asset source as it is now (the front end provides
  // its own before registering).
  const engine::AssetSource* assets = &AssetPaths::Source(engine);
  NewCityLevelScene::AddTo(catalogue, {}, assets);
  CityToCityScene::AddTo(catalogue, {}, assets);
  FreeRideScene::AddTo(catalogue, {}, assets);
  catalogue.Add({TestDriveScene::kName, nullptr, [](engine::Scene& s, const engine::ScenePayload&) {
                   TestDriveScene::Build(s);
                   // The starter is added after Build, as an object of its own in the finished
                   // scene.
                   s.CreateObject("TestDriveStarter").AddComponent<TestDriveStarter>();
                 }});
  // The developer's list of every playable level and drive (busroute --launcher).
  catalogue.Add({LauncherScene::kName, nullptr, launcher});
}

std::string SceneRegistry::FirstScene(const engine::Engine& /*engine*/) {
  return std::string(SceneNames::kSplash);
}

void SceneRegistry::PrepareStore(platform::PreferenceStore& store, const std::string& first) {
  // Starting at level selection, for example, writes the defaults; starting at the splash or the
  // menu leaves the store untouched here.
  if (first != SceneNames::kSplash && first != SceneNames::kMainMenu) GameSettings::WriteDefaults(store);
}
