/*
 * Creates the ad manager, the Firebase components and the start-up analytics as three objects in
 * the active scene, each through a callback that adds its components. The ad manager is then
 * filled from a JSON file. A file that can't be read or isn't a JSON object leaves it with its
 * defaults, while a single field of the wrong type is logged and skipped and the others are still
 * read.
 */
#include "scenes/CarryOverObjects.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/ads/FirebaseCrashlytics.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "scenes/AssetPaths.h"

namespace {

// Matches the exact spelling, case included. ok is only ever cleared, so the caller must set it to
// true first; an unknown name gives the bottom position.
platform::AdPosition PositionNamed(const std::string& name, bool* ok) {
  static const std::pair<const char*, platform::AdPosition> kNames[] = {
      {"top", platform::AdPosition::kTop},
      {"bottom", platform::AdPosition::kBottom},
      {"topLeft", platform::AdPosition::kTopLeft},
      {"topRight", platform::AdPosition::kTopRight},
      {"bottomLeft", platform::AdPosition::kBottomLeft},
      {"bottomRight", platform::AdPosition::kBottomRight},
      {"center", platform::AdPosition::kCenter}};
  for (auto& [n, p] : kNames) {
    if (name == n) return p;
  }
  *ok = false;
  return platform::AdPosition::kBottom;
}

// Reads the ad manager's configuration; every problem is one log line naming the file and field.
void Configure(AdsManager& ads, const engine::AssetSource& assets, const std::filesystem::path& name) {
  const engine::AssetBytes bytes = assets.Read(name.string());
  // Messages name the place the configuration was read from.
  const std::filesystem::path file = bytes.where;
  if (!bytes.ok()) {
    engine::DebugLog::Write("Ad configuration " + bytes.Error() + "; ads stay off");
    return;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json j = nlohmann::json::parse(bytes.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::DebugLog::Write("Ad configuration " + file.string() + " is not a JSON object; ads stay off");
    return;
  }
  // Copies one field into target, whose type decides which JSON type is accepted. A missing field
  // leaves target as it was, without a log line.
  auto field = [&](const char* name, auto& target) {
    if (!j.contains(name)) return;
    using T = std::decay_t<decltype(target)>;
    const auto& v = j[name];
    // bool is tested first because it also counts as an integral type: "testMode": 1 must fail
    // here, not pass as an integer.
    bool ok = std::is_same_v<T, bool> ? v.is_boolean()
              : std::is_integral_v<T> ? v.is_number_integer()
                                      : v.is_string();
    if (!ok) {
      engine::DebugLog::Write("Ad configuration " + file.string() + ": field \"" + name +
                              "\" has the wrong type");
      return;
    }
    // Reached only after the type check, since get throws on a mismatch such as a number read as a
    // string.
    target = v.get<T>();
  };
  field("admobAppId", ads.admobAppId);
  field("admobBannerId", ads.admobBannerId);
  field("admobInterstitialId", ads.admobInterstitialId);
  field("admobRewardedVideoId", ads.admobRewardedVideoId);
  field("useRewardedInterstitialAd", ads.useRewardedInterstitialAd);
  field("admobRewardedInterstitialId", ads.admobRewardedInterstitialId);
  field("VideoAdGameId", ads.VideoAdGameId);
  field("timeToLoadAds", ads.timeToLoadAds);
  field("testMode", ads.testMode);
  // An enum is not an integral type, so field would expect a string for it. Going through an int
  // that starts at the current value keeps that value when the field is missing or mistyped.
  int bannerType = static_cast<int>(ads.selectedBannerType);
  field("selectedBannerType", bannerType);
  ads.selectedBannerType = static_cast<BannerType>(bannerType);
  std::string position;
  field("selectedBannerPosition", position);
  // Still empty when the field is missing or not a string, and then the manager keeps its own
  // position. An unknown name is logged but does set the bottom position.
  if (!position.empty()) {
    bool ok = true;
    ads.selectedBannerPosition = PositionNamed(position, &ok);
    if (!ok) {
      engine::DebugLog::Write("Ad configuration " + file.string() +
                              ": field \"selectedBannerPosition\" names no position (\"" + position + "\")");
    }
  }
}

}  // namespace

void CarryOverObjects::Create(engine::Engine& engine, const std::filesystem::path& adsConfig) {
  engine::Scene& scene = engine.ActiveScene();
  const engine::AssetSource& assets = AssetPaths::Source(engine);
  // The callback holds assets and adsConfig by reference, so it must run while both still exist.
  scene.CreateCopy(
      {"AdsManager",
       {},
       [&](engine::SceneObject& o) { Configure(o.AddComponent<AdsManager>(), assets, adsConfig); }},
      {}, {});
  // FireBaseHandler keeps its object across scene changes itself.
  scene.CreateCopy({"Firebase",
                    {},
                    [](engine::SceneObject& o) {
                      // Both components sit on one object, so keeping that object across scenes
                      // keeps the two together.
                      o.AddComponent<FireBaseHandler>();
                      o.AddComponent<FirebaseCrashlytics>();
                    }},
                   {}, {});
  // Sends "game_start" and the "Game Start" event once, at start-up, and stays.
  scene.CreateCopy({"StandardAnalyticsEvents",
                    {},
                    [](engine::SceneObject& o) { o.AddComponent<StandardAnalyticsEvents>(); }},
                   {}, {});
}
