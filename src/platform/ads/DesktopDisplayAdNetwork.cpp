/*
 * Simulates a display ad network whose loads finish after a delay and whose full-screen ads run on
 * a shared screen. Load only starts a countdown; Tick later marks the ad loaded or failed and
 * fires its handlers. Show needs a finished load for full-screen ads, while banners bypass the
 * screen and are read through Banner.
 */
#include "platform/ads/DesktopDisplayAdNetwork.h"

namespace platform {

void DesktopDisplayAdNetwork::Initialize(const std::string& appId) {
  initialized_ = true;
  appId_ = appId;
}

DisplayAdNetwork::AdId DesktopDisplayAdNetwork::CreateBanner(const std::string& unitId, BannerSize size,
                                                             AdPosition position) {
  return ads_.Add(DisplayAdKind::kBanner, unitId, size, position);
}

DisplayAdNetwork::AdId DesktopDisplayAdNetwork::CreateInterstitial(const std::string& unitId) {
  return ads_.Add(DisplayAdKind::kInterstitial, unitId);
}

DisplayAdNetwork::AdId DesktopDisplayAdNetwork::SharedRewardedVideo() {
  return ads_.SharedRewardedVideo();
}

void DesktopDisplayAdNetwork::AddHandlers(AdId ad, DisplayAdHandlers handlers) {
  ads_.AddHandlers(ad, std::move(handlers));
}

void DesktopDisplayAdNetwork::Load(AdId ad, const AdRequest& /*request*/) {
  // The loaded flag is left alone here, so an ad that is already loaded stays showable until the
  // new result arrives.
  if (ads_.FindLive(ad) != nullptr) loads_.Start(ad, loadSeconds_);
}

void DesktopDisplayAdNetwork::LoadRewardedVideo(const AdRequest& request, const std::string& unitId) {
  AdId id = ads_.SharedRewardedVideo();
  ads_.Find(id)->unitId = unitId;
  Load(id, request);
}

bool DesktopDisplayAdNetwork::IsLoaded(AdId ad) const {
  const DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  return found != nullptr && found->loaded;
}

void DesktopDisplayAdNetwork::Show(AdId ad) {
  DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  if (found == nullptr) return;
  if (found->kind == DisplayAdKind::kBanner) {
    // No load is needed yet: Banner also checks the loaded flag, so a banner shown early appears
    // once its load succeeds.
    found->hidden = false;
    return;
  }
  if (!found->loaded) return;
  const bool rewarded = found->kind == DisplayAdKind::kRewardedVideo;
  const PresentedAdKind kind = rewarded ? PresentedAdKind::kRewardedVideo : PresentedAdKind::kInterstitial;
  // The reward fires before the close, and only when the video ran out; closing it early fires
  // just the close.
  if (!screen_.Present(kind, found->unitId, presentSeconds_, [this, ad, rewarded](bool ranToEnd) {
        if (rewarded && ranToEnd) ads_.FireRewarded(ad);
        ads_.FireClosed(ad);
      })) {
    return;
  }
  // A load pays for one showing. It is spent only after the screen accepts the ad, so one refused
  // because another is showing can be tried again.
  found->loaded = false;
}

void DesktopDisplayAdNetwork::Hide(AdId ad) {
  DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  if (found != nullptr && found->kind == DisplayAdKind::kBanner) found->hidden = true;
}

void DesktopDisplayAdNetwork::Destroy(AdId ad) {
  DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  if (found == nullptr) return;
  found->destroyed = true;
  found->loaded = false;
  loads_.Drop(ad);
}

void DesktopDisplayAdNetwork::SetBannerPosition(AdId ad, AdPosition position) {
  DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
  if (found != nullptr && found->kind == DisplayAdKind::kBanner) found->position = position;
}

void DesktopDisplayAdNetwork::Tick(double seconds) {
  for (AdId ad : loads_.Advance(seconds)) {
    // Looked up anew for each id, because a handler fired earlier in this loop may have destroyed
    // this ad.
    DisplayAdRegistry::Ad* found = ads_.FindLive(ad);
    if (found == nullptr) continue;
    if (failure_) {
      found->loaded = false;
      ads_.FireFailedToLoad(ad, *failure_);
    } else {
      // Set before the handlers run, so one that calls Show at once finds the ad loaded.
      found->loaded = true;
      ads_.FireLoaded(ad);
    }
  }
}

std::optional<DesktopDisplayAdNetwork::VisibleBanner> DesktopDisplayAdNetwork::Banner() const {
  const DisplayAdRegistry::Ad* banner = ads_.Newest(DisplayAdKind::kBanner);
  if (banner == nullptr || banner->destroyed || !banner->loaded || banner->hidden) return std::nullopt;
  return VisibleBanner{banner->unitId, banner->size, banner->position};
}

}  // namespace platform
