/*
 * Logs calls as name and argument pairs for tests to inspect, while the ad records live in the
 * shared registry. Load and Show leave those records' loaded state alone: an ad becomes loaded
 * through SetLoaded, and events run when a test fires them. Creating, destroying and moving ads do
 * update the records.
 */
#include "platform/ads/ScriptedDisplayAdNetwork.h"

namespace platform {

void ScriptedDisplayAdNetwork::Initialize(const std::string& appId) {
  log_.Add("Initialize", appId);
}

DisplayAdNetwork::AdId ScriptedDisplayAdNetwork::CreateBanner(const std::string& unitId, BannerSize size,
                                                              AdPosition position) {
  log_.Add("CreateBanner", unitId);
  return ads_.Add(DisplayAdKind::kBanner, unitId, size, position);
}

DisplayAdNetwork::AdId ScriptedDisplayAdNetwork::CreateInterstitial(const std::string& unitId) {
  log_.Add("CreateInterstitial", unitId);
  return ads_.Add(DisplayAdKind::kInterstitial, unitId);
}

void ScriptedDisplayAdNetwork::Load(AdId ad, const AdRequest& request) {
  log_.Add("Load", std::to_string(ad));
  // Kept even for an unknown or destroyed ad, since nothing here looks the id up.
  requests_.push_back(request);
}

void ScriptedDisplayAdNetwork::LoadRewardedVideo(const AdRequest& request, const std::string& unitId) {
  log_.Add("LoadRewardedVideo", unitId);
  requests_.push_back(request);
  // SharedRewardedVideo creates the record on first use, so Find cannot return null; unlike
  // FindLive, it also reaches a destroyed one.
  ads_.Find(ads_.SharedRewardedVideo())->unitId = unitId;
}

bool ScriptedDisplayAdNetwork::IsLoaded(AdId ad) const {
  const DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  return found != nullptr && found->loaded;
}

void ScriptedDisplayAdNetwork::Show(AdId ad) {
  log_.Add("Show", std::to_string(ad));
}

void ScriptedDisplayAdNetwork::Hide(AdId ad) {
  log_.Add("Hide", std::to_string(ad));
}

void ScriptedDisplayAdNetwork::Destroy(AdId ad) {
  log_.Add("Destroy", std::to_string(ad));
  if (DisplayAdRegistry::Ad* found = ads_.FindLive(ad)) {
    found->destroyed = true;
    found->loaded = false;
  }
}

void ScriptedDisplayAdNetwork::SetBannerPosition(AdId ad, AdPosition position) {
  // Moving ad 3 to kBottom logs "3:1", even when the ad is destroyed and its record stays as it
  // was.
  log_.Add("SetBannerPosition", std::to_string(ad) + ":" + std::to_string(static_cast<int>(position)));
  if (DisplayAdRegistry::Ad* found = ads_.FindLive(ad)) found->position = position;
}

void ScriptedDisplayAdNetwork::SetLoaded(AdId ad, bool loaded) {
  if (DisplayAdRegistry::Ad* found = ads_.FindLive(ad)) found->loaded = loaded;
}

DisplayAdNetwork::AdId ScriptedDisplayAdNetwork::Newest(DisplayAdKind kind) const {
  const DisplayAdRegistry::Ad* ad = ads_.Newest(kind);
  return ad == nullptr ? kNoAd : ad->id;
}

}  // namespace platform
