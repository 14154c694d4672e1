#pragma once

#include <functional>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"

/// An engine with both scripted ad networks provided, and an ad manager configured with every id.
struct AdsFixture {
  platform::ScriptedDisplayAdNetwork display;
  platform::ScriptedVideoAdNetwork video;
  engine::Engine e;  // after the networks: it goes first

  AdsFixture() {
    engine::DebugLog::ClearCaptured();
    e.Provide<platform::DisplayAdNetwork>(&display);
    e.Provide<platform::VideoAdNetwork>(&video);
  }

  /// Creates an ad manager in the active scene; configure runs before its first frame.
  AdsManager& Create(const std::function<void(AdsManager&)>& configure = {}) {
    AdsManager& m = e.ActiveScene().CreateObject("AdsManager").AddComponent<AdsManager>();
    m.admobAppId = "app-1";
    m.admobBannerId = "banner-1";
    m.admobInterstitialId = "interstitial-1";
    m.admobRewardedVideoId = "rewarded-1";
    m.VideoAdGameId = "game-1";
    if (configure) configure(m);
    return m;
  }

  /// Game seconds at 60 frames per second.
  void RunSeconds(double seconds) { e.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  static std::string Id(platform::DisplayAdNetwork::AdId ad) { return std::to_string(ad); }
};
