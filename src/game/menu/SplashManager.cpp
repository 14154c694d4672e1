/*
 * Schedules one delayed call by operation name; the constructor registers that name before
 * OnCreate uses it.
 */
#include "game/menu/SplashManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"

SplashManager::SplashManager() {
  DefineOperation("LoadMenu", [this] { LoadMenu(); });
}

void SplashManager::OnCreate() {
  CallLater("LoadMenu", kDelay);
}

void SplashManager::LoadMenu() {
  GetEngine().LoadScene(SceneNames::kMainMenu);
}
