#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/hud/CityUIManager.h"
#include "game/hud/StopCue.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"
#include "scenes/NewCityLevelScene.h"
#include "scenes/WithinCityLevelData.h"
#include "support/GameRunDoubles.h"

/// A fresh game run with the scene "NewCityLevel" in the catalogue (the only scene: loading any
/// other writes its log line and changes nothing), an in-memory store, an analytics double, and
/// both scripted ad networks with the ad manager and the analytics handler carried over, as an
/// earlier scene would have left them. The video network's interstitial and rewarded placements
/// are ready, so every request shows up as one video show.
struct NewCityLevelFixture : GameRunDoubles {
  engine::Engine engine;  // after the services: it goes first

  /// Frames of one physics step each.
  static constexpr float kFrame = 0.02f;

  /// levelFile: a level file of the test's own instead of the game's; assets: where it is read
  /// from (null: plain files).
  explicit NewCityLevelFixture(bool autoplay, const std::string& levelFile = {},
                               const engine::AssetSource* assets = nullptr) {
    Provide(engine);
    NewCityLevelScene::AddTo(engine.Catalogue(), {autoplay, levelFile}, assets);
    AddCarryOvers(engine);
    engine.RunFrames(1, kFrame);
    video.SetInitialized(true);
    video.SetReady(AdsManager::videoZoneId, true);
    video.SetReady(AdsManager::rewardVideoZoneId, true);
  }

  /// Opens the level as the level list would: the chosen number, then the scene.
  void Open(int level) {
    CityLevels::WithinCityLoadLevel = level;
    video.Log().Clear();
    analytics.Clear();
    engine.LoadSceneNow(SceneNames::kWithinCity);
  }

  CityUIManager& Ui() { return *CityUIManager::instance; }
  BusManager& Bus() { return *BusManager::instance; }
  AutopilotDriver* Driver() { return engine.FindComponent<AutopilotDriver>(); }
  engine::SceneObject& Find(const std::string& name) { return *engine.Find(name); }
  bool Shown(engine::SceneObject* o) const { return o != nullptr && o->ActiveInHierarchy(); }
  /// Taps the button named button on the panel named panel; false when it is not there or not live.
  bool Click(const std::string& panel, const std::string& button) {
    engine::SceneObject* p = engine.Find(panel);
    engine::SceneObject* o = p != nullptr ? p->FindDescendant(button) : nullptr;
    auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    return b != nullptr && b->Click();
  }
  int Interstitials() const { return video.Log().Count("Show", AdsManager::videoZoneId); }
  int Milestones(const std::string& status) const {
    int n = 0;
    for (const std::string& name : analytics.Names())
      n += name == FireBaseHandler::MilestoneName("LevelNo ", 9, status) ? 1 : 0;
    return n;
  }
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  /// The right bay of the level's first stop: the "RightParking" object nearest its volume.
  engine::SceneObject* FirstStopBay() {
    engine::SceneObject* bay = nullptr;
    const engine::Vec3 stop = DropPassengers::instance->busStops[0]->Position();
    for (engine::SceneObject* b : engine.FindAllWithTag("RightParking")) {
      if (bay == nullptr || (b->Position() - stop).Length() < (bay->Position() - stop).Length()) bay = b;
    }
    return bay;
  }

  /// The bus set down at rest on the first stop's axis: along metres past the halting place (the
  /// parking ray's origin kHaltPastBay beyond the right bay's trigger), across metres towards the
  /// traffic lane from the white bay, turned yaw degrees about its middle (its tail swings out).
  void PlaceAtFirstStop(float along, float across, float yaw = 0.0f) {
    engine::SceneObject* bay = FirstStopBay();
    ASSERT_NE(bay, nullptr);
    BusManager& bus = Bus();
    const float rayBehind =
        engine::Vec3::Dot(bus.Object().Position() - bus.ray->Position(), bus.Object().Forward());
    const engine::Vec3 right = bay->Rotation().Rotate(engine::Vec3::Right());
    const engine::Vec3 wrong = DropPassengers::instance->busStops[0]->Position() - bay->Position();
    const float towardsLane = engine::Vec3::Dot(wrong, right) > 0.0f ? 1.0f : -1.0f;
    const engine::Quat turned = bay->Rotation() * engine::Quat::AngleAxis(yaw, engine::Vec3::Up());
    engine::Vec3 at = bay->Position() + bay->Forward() * (StopCue::kHaltPastBay + along + rayBehind) +
                      right * (towardsLane * across);
    at.y = 0.0f;
    bus.busManager->PlaceAt(at, turned);
  }

  /// The game's own level file, read once; a file that cannot be read fails the test that asks.
  static const WithinCityLevelData& GameLevels() {
    static const WithinCityLevelData data = [] {
      std::vector<std::string> errors;
      auto d = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
      EXPECT_TRUE(d.has_value()) << (errors.empty() ? "" : errors.front());
      return d.value_or(WithinCityLevelData{});
    }();
    return data;
  }
};
