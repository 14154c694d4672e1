#pragma once

#include <cstdint>

// The choices the game makes about ads. Values are fixed: scenes store them as plain integers.

/// Size class of the banner created at start-up.
enum class BannerType : std::int32_t {
  AdaptiveBanner = 0,  ///< anchored adaptive, full screen width
  SmartBanner = 1,
  NormalBanner = 2,  ///< the standard banner size
};

/// Which network an interstitial request uses, and its fall-back.
enum class InterstitialAdnetwork : std::int32_t {
  AdmobInterstitial = 0,           ///< display network only
  VideoAd = 1,                     ///< video network only
  VideoAdOrAdmobInterstitial = 2,  ///< video network, else the display network
};

/// Which network a rewarded video request uses, and its fall-back.
enum class RewardedAdnetwork : std::int32_t {
  AdmobRewardedVideo = 0,         ///< display network rewarded video
  AdmobRewardedInterstitial = 1,  ///< shows nothing: no rewarded interstitial is ever loaded
  VideoAdRewarded = 2,            ///< video network only, no result callback
  /// Video network with a result callback, else the display rewarded video (never a third step).
  VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial = 3,
};

/// Kind of reward a rewarded video stands for; kept as configuration, read by nothing.
enum class RewardAdType : std::int32_t {
  FixedCoins = 0,
  DoubleCoins = 1,
};
