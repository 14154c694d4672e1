#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdScreen.h"
#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/DisplayAdRegistry.h"
#include "platform/ads/PendingLoads.h"

namespace platform {

/// The desktop stand-in for the display network. Loads take LoadSeconds() of Tick time and then
/// succeed, or fail with the failure message while one is set. A shown interstitial or rewarded
/// video goes on the shared AdScreen for PresentSeconds(); it stops being loaded as it is shown.
/// When it leaves the screen the rewarded video first fires its rewarded event, but only when it
/// ran to its end, then the closed event fires. A banner is visible once loaded, unless hidden.
///
/// Nothing happens between Tick calls: the desktop game ticks it once per frame with the unscaled
/// frame time, tests tick it by hand.
class DesktopDisplayAdNetwork : public DisplayAdNetwork {
 public:
  /// A banner as the front end draws it.
  struct VisibleBanner {
    std::string unitId;
    BannerSize size = BannerSize::kStandard;
    AdPosition position = AdPosition::kTop;
  };

  explicit DesktopDisplayAdNetwork(AdScreen& screen) : screen_(screen) {}

  void Initialize(const std::string& appId) override;
  AdId CreateBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
  AdId CreateInterstitial(const std::string& unitId) override;
  AdId SharedRewardedVideo() override;
  void AddHandlers(AdId ad, DisplayAdHandlers handlers) override;
  /// Starts a load unless one is under way; the ad stays as loaded as it was until it ends.
  void Load(AdId ad, const AdRequest& request) override;
  void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded(AdId ad) const override;
  /// Nothing for an ad that is not loaded or while the screen holds another ad.
  void Show(AdId ad) override;
  void Hide(AdId ad) override;
  void Destroy(AdId ad) override;
  void SetBannerPosition(AdId ad, AdPosition position) override;

  /// Advances loads by seconds and fires their events.
  void Tick(double seconds);

  /// Seconds a load takes (default 2).
  double LoadSeconds() const { return loadSeconds_; }
  void SetLoadSeconds(double seconds) { loadSeconds_ = seconds; }
  /// While set, every load that ends fails with this message (default: none, loads succeed).
  void SetLoadFailure(std::optional<std::string> message) { failure_ = std::move(message); }
  /// Seconds a full-screen ad stays before closing by itself (default 5).
  double PresentSeconds() const { return presentSeconds_; }
  void SetPresentSeconds(double seconds) { presentSeconds_ = seconds; }

  /// Initialize has been called; the id it was given.
  bool Initialized() const { return initialized_; }
  const std::string& AppId() const { return appId_; }
  /// The newest live banner when it is loaded and not hidden.
  std::optional<VisibleBanner> Banner() const;
  AdScreen& Screen() { return screen_; }

 private:
  AdScreen& screen_;
  DisplayAdRegistry ads_;
  PendingLoads<AdId> loads_;
  std::optional<std::string> failure_;
  std::string appId_;
  double loadSeconds_ = 2.0;
  double presentSeconds_ = 5.0;
  bool initialized_ = false;
};

}  // namespace platform
