#pragma once

#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/BusLevelLoad.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/menu/MenuManager.h"
#include "game/route/ParkingAutopilot.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"
#include "scenes/FreeRideScene.h"
#include "support/GameRunDoubles.h"

/// A fresh game run with "Free Ride" in the catalogue, an in-memory store, an analytics double and
/// both scripted ad networks with the ad manager and the analytics handler carried over; the mode
/// is "FreeRide", as the menu would have left it.
struct FreeRideFixture : GameRunDoubles {
  engine::Engine engine;

  static constexpr float kFrame = 0.02f;

  explicit FreeRideFixture(bool autoplay, std::string levelFile = {}) {
    Provide(engine);
    MenuManager::modeName = "FreeRide";
    FreeRideScene::AddTo(engine.Catalogue(), {autoplay, std::move(levelFile)});
    AddCarryOvers(engine, /*rewarded=*/false);
    engine.RunFrames(1, kFrame);
  }

  /// Opens parking level n as the parking list would.
  void Open(int level) {
    ParkingLevel::loadedlevel = level;
    engine.LoadSceneNow(SceneNames::kFreeRide);
  }
  GUIManager& Ui() { return *engine.FindComponent<GUIManager>(); }
  BusParkingComplete& Parking() { return *BusParkingComplete::instance; }
  ParkingAutopilot* Pilot() { return engine.FindComponent<ParkingAutopilot>(); }
  bool Shown(engine::SceneObject* o) const { return o != nullptr && o->ActiveInHierarchy(); }
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
};
