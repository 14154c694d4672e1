#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/SceneNames.h"
#include "scenes/LauncherScene.h"
#include "scenes/NewCityLevelScene.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

void SceneRegistry::RegisterAll(engine::Engine& engine) {
  engine::SceneCatalogue& catalogue = engine.Catalogue();
  // The launcher stands first until SceneNames::kSplash has a builder; then it goes.
  catalogue.Add({LauncherScene::kName, nullptr,
                 [](engine::Scene& s, const engine::ScenePayload&) { LauncherScene::Build(s); }});
  // The builders of SceneNames::kBuildOrder are added here, in that order, as they are written.
  NewCityLevelScene::AddTo(catalogue, {});
  catalogue.Add({TestDriveScene::kName, nullptr, [](engine::Scene& s, const engine::ScenePayload&) {
                   TestDriveScene::Build(s);
                   s.CreateObject("TestDriveStarter").AddComponent<TestDriveStarter>();
                 }});
}

std::string SceneRegistry::FirstScene(const engine::Engine& engine) {
  const std::string splash(SceneNames::kSplash);
  return engine.Catalogue().Find(splash) != nullptr ? splash : LauncherScene::kName;
}
