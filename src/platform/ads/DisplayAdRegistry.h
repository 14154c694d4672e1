#pragma once

#include <string>
#include <vector>

#include "platform/ads/DisplayAdNetwork.h"

namespace platform {

/// The bookkeeping both display network stand-ins share: which ads exist, their unit ids, sizes and
/// positions, whether they are loaded or destroyed, and their event handlers.
class DisplayAdRegistry {
 public:
  using AdId = DisplayAdNetwork::AdId;

  struct Ad {
    AdId id = DisplayAdNetwork::kNoAd;
    DisplayAdKind kind = DisplayAdKind::kBanner;
    std::string unitId;
    BannerSize size = BannerSize::kStandard;
    AdPosition position = AdPosition::kTop;
    bool loaded = false;
    bool hidden = false;  ///< banners only
    bool destroyed = false;
    std::vector<DisplayAdHandlers> handlers;
  };

  AdId Add(DisplayAdKind kind, const std::string& unitId, BannerSize size = BannerSize::kStandard,
           AdPosition position = AdPosition::kTop);
  /// The shared rewarded video, created on first use.
  AdId SharedRewardedVideo();

  /// The ad, or null when the id is unknown.
  Ad* Find(AdId id);
  const Ad* Find(AdId id) const;
  /// The ad, or null when the id is unknown or the ad is destroyed.
  Ad* FindLive(AdId id);
  const Ad* FindLive(AdId id) const;
  /// The newest ad of a kind (destroyed ones included), or null.
  const Ad* Newest(DisplayAdKind kind) const;

  void AddHandlers(AdId id, DisplayAdHandlers handlers);

  /// Run every attached handler of the event; a destroyed or unknown ad fires nothing. Handlers may
  /// call back into the network.
  void FireLoaded(AdId id);
  void FireFailedToLoad(AdId id, const std::string& message);
  void FireClosed(AdId id);
  void FireRewarded(AdId id);

 private:
  std::vector<Ad> ads_;  // index = id - 1
  AdId rewardedVideo_ = DisplayAdNetwork::kNoAd;
};

}  // namespace platform
