#pragma once

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/state/CarryOverFlags.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"

// What a level scene finds in a game run: an in-memory store, the analytics double and both
// scripted ad networks, given to the engine; and the ad manager and the analytics handler carried
// over as an earlier scene would have left them. A fixture derives from it, so these outlive its
// engine.
struct GameRunDoubles {
  platform::MemoryPreferenceStore store;
  platform::MemoryAnalyticsSink analytics;
  platform::ScriptedDisplayAdNetwork display;
  platform::ScriptedVideoAdNetwork video;

  // Launch values of the carry-over flags, no captured log lines, scene loads done inline, and the
  // four services given to engine.
  void Provide(engine::Engine& engine) {
    CarryOverFlags::ResetToLaunchValues();
    engine::DebugLog::ClearCaptured();
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    engine.Provide<platform::AnalyticsSink>(&analytics);
    engine.Provide<platform::DisplayAdNetwork>(&display);
    engine.Provide<platform::VideoAdNetwork>(&video);
  }

  // The ad manager with the tests' ids (rewarded: a rewarded-video id too) and the analytics
  // handler, in engine's active scene.
  static void AddCarryOvers(engine::Engine& engine, bool rewarded = true) {
    AdsManager& ads = engine.ActiveScene().CreateObject("AdsManager").AddComponent<AdsManager>();
    ads.admobAppId = "app-1";
    ads.admobInterstitialId = "interstitial-1";
    if (rewarded) ads.admobRewardedVideoId = "rewarded-1";
    ads.VideoAdGameId = "game-1";
    engine.ActiveScene().CreateObject("Firebase").AddComponent<FireBaseHandler>();
  }
};
