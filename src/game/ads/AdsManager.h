#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdNetworkChoices.h"
#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"

/// The one ad manager of the game. It owns both ad networks: it starts them once per period of
/// connectivity, keeps the interstitial, the rewarded video and the two video placements loaded by
/// repeating loads, logs every load event, and shows what is loaded when the game asks.
///
/// The networks are engine services (platform::DisplayAdNetwork, platform::VideoAdNetwork); a
/// missing one leaves its ads out. Every show request is fire-and-forget: it shows an ad that is
/// ready at that moment or does nothing, and reports nothing back.
///
/// Life: the first ad manager created becomes Instance and survives every scene change; any later
/// one destroys its scene object when created and takes no further part.
///
/// Connectivity states, checked every frame:
///   offline      - no reachability: nothing initialised, no repeating loads, isNetConnected false;
///   initialised  - reachability seen and one start-up pass done, repeating loads running.
/// Each frame without reachability returns to offline and cancels the loads; the next frame with
/// reachability runs the start-up pass again (banner recreated, handlers attached once more).
class AdsManager : public engine::Component {
 public:
  using AdId = platform::DisplayAdNetwork::AdId;
  static constexpr AdId kNoAd = platform::DisplayAdNetwork::kNoAd;

  /// The display network's public test unit ids (Android), used in test mode.
  static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";

  /// The live ad manager; null until the first one is created (and again once it is destroyed).
  static inline AdsManager* Instance = nullptr;

  // Configuration, set on the scene object when the scene is built. Empty text: not configured.
  std::string admobAppId;
  std::string admobBannerId;
  std::string admobInterstitialId;
  std::string admobRewardedVideoId;
  /// Schedules "LoadAdmobRewardedInterstitialAd", which does not exist: nothing is loaded for it.
  bool useRewardedInterstitialAd = false;
  std::string admobRewardedInterstitialId;
  BannerType selectedBannerType = BannerType::AdaptiveBanner;
  platform::AdPosition selectedBannerPosition = platform::AdPosition::kTop;
  RewardAdType currentRewardAdType = RewardAdType::FixedCoins;

  // Display ads held, kNoAd while none.
  AdId bannerAd = kNoAd;
  AdId interstitialAd = kNoAd;
  AdId rewardBasedVideoAd = kNoAd;

  std::string VideoAdGameId;
  static inline const std::string videoZoneId = "Android_Interstitial";
  static inline const std::string rewardVideoZoneId = "Android_Rewarded";
  /// Period of the repeating loads, seconds (default 3); the first load comes 1 s after start-up.
  std::int32_t timeToLoadAds = 3;
  /// The device reported reachability in the most recent frame.
  static inline bool isNetConnected = false;
  /// Use the display network's public test unit ids (applied at the first frame).
  bool testMode = false;
  /// The networks were initialised since the last loss of connectivity.
  bool isAdsInitialized = false;

  AdsManager();

  // Requests ------------------------------------------------------------------------------------
  /// Shows one interstitial: video placement first, display interstitial second, as adNetwork says.
  void ShowInterstitialAd(InterstitialAdnetwork adNetwork);
  /// Shows one rewarded video: video placement first, display rewarded video second, as adNetwork
  /// says; value 1 shows nothing.
  void ShowRewardedVideoAd(RewardedAdnetwork adNetwork);
  void ShowBanner();
  void HideBanner();
  /// Destroys the banner view; bannerAd keeps its id until start-up creates a new banner.
  void DestroyBanner();
  void ChangeBannerPosition(platform::AdPosition bannerPosition);

  // Reward callbacks (they only log) --------------------------------------------------------------
  void HandleUserEarnedReward();
  void HandleShowResult(platform::VideoResult result);

  // Start-up and loading --------------------------------------------------------------------------
  void InitialzeAdmobBannerAd();
  void InitializeAdmobInterstitialAd();
  void InitializeAdmobRewardedVideoAd();
  void InitializeVideoAd();
  void LoadAndRequestInterstitial();
  void LoadAndRequestAdmobRewardedVideoAd();
  /// Loads both placements, unless either is ready or the network is not initialised.
  void LoadVideoAd();

  // Load events (they log; the two closed events reload first) ------------------------------------
  void HandleOnBannerAdLoaded();
  void HandleOnBannerAdFailedToLoad(const std::string& message);
  void HandleOnInterstitialAdLoaded();
  void HandleOnInterstitialAdFailedToLoad(const std::string& message);
  void HandleOnInterstitialAdClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdClosed();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  platform::DisplayAdNetwork* Display() const;
  platform::VideoAdNetwork* Video() const;
  /// Initialised and the placement ready.
  bool VideoPlacementReady(const std::string& placement) const;
  /// Shows a held display ad that reports loaded; false when nothing was shown.
  bool ShowDisplayIfLoaded(AdId ad);
  void StartRepeatingLoad(const std::string& operation);
  void RunStartUpPass();
  /// A network callback that reaches this manager only while it lives.
  template <class... Args>
  std::function<void(Args...)> Callback(void (AdsManager::*handler)(Args...));

  bool discarded_ = false;  // a later copy that destroyed itself
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
