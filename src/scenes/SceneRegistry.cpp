#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/SceneNames.h"
#include "scenes/CityToCityScene.h"
#include "scenes/LauncherScene.h"
#include "scenes/NewCityLevelScene.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

void SceneRegistry::RegisterAll(engine::Engine& engine) {
  engine::SceneCatalogue& catalogue = engine.Catalogue();
  // The launcher stands first until SceneNames::kSplash has a builder; then it goes.
  const auto launcher = [](engine::Scene& s, const engine::ScenePayload&) { LauncherScene::Build(s); };
  catalogue.Add({LauncherScene::kName, nullptr, launcher});
  // The builders of SceneNames::kBuildOrder are added here, in that order, as they are written.
  // Until the main menu and the level list have builders, the launcher answers to their names, so
  // that a level's "menu" and "next" buttons lead back to the list instead of a loading panel
  // that never ends.
  catalogue.Add({std::string(SceneNames::kMainMenu), nullptr, launcher});
  catalogue.Add({std::string(SceneNames::kLevelSelection), nullptr, launcher});
  NewCityLevelScene::AddTo(catalogue, {});
  CityToCityScene::AddTo(catalogue, {});
  catalogue.Add({TestDriveScene::kName, nullptr, [](engine::Scene& s, const engine::ScenePayload&) {
                   TestDriveScene::Build(s);
                   s.CreateObject("TestDriveStarter").AddComponent<TestDriveStarter>();
                 }});
}

std::string SceneRegistry::FirstScene(const engine::Engine& engine) {
  const std::string splash(SceneNames::kSplash);
  return engine.Catalogue().Find(splash) != nullptr ? splash : LauncherScene::kName;
}
