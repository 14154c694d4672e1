#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/AdRequest.h"

namespace platform {

/// Kinds of display ad.
enum class DisplayAdKind {
  kBanner,         ///< a strip at the edge of the screen
  kInterstitial,   ///< a full-screen ad the player closes
  kRewardedVideo,  ///< a full-screen video that rewards the player when watched to the end
};

/// Size class asked of the network for a banner.
enum class BannerSize {
  kAnchoredAdaptive,  ///< full screen width, height chosen by the network for the orientation
  kSmart,             ///< the network's smart banner
  kStandard,          ///< the standard 320x50 banner
};

/// Where a banner sits: the network's position codes, passed through unchanged.
enum class AdPosition : std::int32_t {
  kTop = 0,
  kBottom = 1,
  kTopLeft = 2,
  kTopRight = 3,
  kBottomLeft = 4,
  kBottomRight = 5,
  kCenter = 6,
};

/// Handlers of one display ad's events. Any may be empty. Every attached set runs, in the order
/// attached, so a set attached twice runs twice.
struct DisplayAdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> closed;
  std::function<void()> rewarded;  ///< rewarded video only
};

/// The display ad network (banner, interstitials, rewarded video), as the game uses it. Ads are
/// named by ids the network hands out; kNoAd is never handed out. Operations on an unknown or
/// destroyed ad do nothing (IsLoaded answers false). Events come on the main thread, from inside
/// the network's own frame work (desktop) or when a test fires them.
class DisplayAdNetwork {
 public:
  using AdId = std::uint32_t;
  static constexpr AdId kNoAd = 0;

  virtual ~DisplayAdNetwork() = default;

  /// Starts the network with the application id.
  virtual void Initialize(const std::string& appId) = 0;

  /// Creates a banner view for unitId (not yet loaded, shown once loaded).
  virtual AdId CreateBanner(const std::string& unitId, BannerSize size, AdPosition position) = 0;
  /// Creates an interstitial for unitId (not yet loaded).
  virtual AdId CreateInterstitial(const std::string& unitId) = 0;
  /// The network's single shared rewarded video; the same id every time.
  virtual AdId SharedRewardedVideo() = 0;

  /// Adds a set of event handlers to the ad; earlier sets stay.
  virtual void AddHandlers(AdId ad, DisplayAdHandlers handlers) = 0;

  /// Loads a banner or an interstitial.
  virtual void Load(AdId ad, const AdRequest& request) = 0;
  /// Loads the shared rewarded video for unitId.
  virtual void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded(AdId ad) const = 0;

  /// Shows a loaded interstitial or rewarded video full-screen, or a hidden banner again.
  virtual void Show(AdId ad) = 0;
  /// Hides a banner.
  virtual void Hide(AdId ad) = 0;
  /// Destroys an ad; its id stays dead.
  virtual void Destroy(AdId ad) = 0;
  /// Moves a banner.
  virtual void SetBannerPosition(AdId ad, AdPosition position) = 0;
};

}  // namespace platform
