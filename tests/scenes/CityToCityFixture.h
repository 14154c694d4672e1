#pragma once

#include <functional>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/GameController.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"
#include "scenes/CityToCityScene.h"
#include "support/GameRunDoubles.h"

// A game run with "CitytoCityNew" in the catalogue, an in-memory store, the analytics double and
// both ad networks, the ad manager and the analytics handler carried over as an earlier scene
// would have left them; the player came from the career list ("CareerRide").
struct CityToCityFixture : GameRunDoubles {
  engine::Engine engine;
  static constexpr float kFrame = 0.02f;

  explicit CityToCityFixture(bool autoplay) {
    Provide(engine);
    MenuManager::modeName = "CareerRide";
    CityToCityScene::AddTo(engine.Catalogue(), {autoplay, {}});
    AddCarryOvers(engine);
    engine.RunFrames(1, kFrame);
  }
  void Open(int level) {
    CityLevels::CityLoadedLevel = level;
    engine.LoadSceneNow(SceneNames::kCityToCity);
  }
  GameController& Game() { return *GameController::instance; }
  GUIManager& Ui() { return *Game().uiManager; }
  static bool Shown(const engine::SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return engine.RunUntil(done, static_cast<int>(seconds / kFrame), kFrame);
  }
};
