/*
 * Connects the game's ad requests to two optional network services, which are looked up afresh on
 * each use. The per-frame hook drives everything: the first frame with reachability runs one
 * start-up pass, which creates the display ads, attaches handlers and schedules loads by operation
 * name. Those loads and the closed events keep ads ready, and the show requests only test
 * readiness at that moment. Instance and isNetConnected are static, so a discarded duplicate must
 * leave them alone. Configured ids have to be in place before the pass reads them.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using engine::DebugLog;

namespace {

// Scenes store the type as a plain integer, so a value outside the enum is possible; it leaves the
// switch like NormalBanner and gets the standard size.
platform::BannerSize SizeFor(BannerType type) {
  switch (type) {
    case BannerType::AdaptiveBanner:
      return platform::BannerSize::kAnchoredAdaptive;
    case BannerType::SmartBanner:
      return platform::BannerSize::kSmart;
    case BannerType::NormalBanner:
      break;
  }
  return platform::BannerSize::kStandard;
}

}  // namespace

// The names registered here must match, letter for letter, the strings handed to
// StartRepeatingLoad during start-up, so a rename has to be made in both places.
AdsManager::AdsManager() {
  // The repeating loads and the banner controls reach these by name. There is deliberately no
  // "LoadAdmobRewardedInterstitialAd": its scheduled call runs nothing.
  DefineOperation("LoadAndRequestInterstitial", [this] { LoadAndRequestInterstitial(); });
  DefineOperation("LoadAndRequestAdmobRewardedVideoAd", [this] { LoadAndRequestAdmobRewardedVideoAd(); });
  DefineOperation("LoadVideoAd", [this] { LoadVideoAd(); });
  DefineOperation("ShowBanner", [this] { ShowBanner(); });
  DefineOperation("HideBanner", [this] { HideBanner(); });
  DefineOperation("DestroyBanner", [this] { DestroyBanner(); });
}

// Wraps a member function for a network to hold. The lambda keeps a raw this plus a weak reference
// to alive_, so holding the callback does not prolong the manager's life. The weak reference is
// tested at call time, before this is touched; once OnDestroy has reset alive_, a late event does
// nothing.
template <class... Args>
std::function<void(Args...)> AdsManager::Callback(void (AdsManager::*handler)(Args...)) {
  std::weak_ptr<bool> alive = alive_;
  return [this, alive, handler](Args... args) {
    if (!alive.expired()) (this->*handler)(args...);
  };
}

// Life -------------------------------------------------------------------------------------------

void AdsManager::OnCreate() {
  // An Instance that is already pending destruction does not count, so a new manager can take over
  // from it. When the old one is destroyed later, it finds that Instance is no longer itself and
  // leaves the pointer alone.
  if (Instance != nullptr && Instance != this && !Instance->Object().PendingDestroy()) {
    // Destruction may be pending for a while after the request, so this flag keeps the frame hooks
    // of the duplicate from starting the networks a second time.
    discarded_ = true;
    Object().Destroy();
    return;
  }
  Instance = this;
  GetEngine().SurviveSceneChanges(Object());
}

// Overwrites the configured ids in place, so the scene's own values are gone from this object
// afterwards. Only ids read after this point are affected, which is why it has to come before the
// start-up pass.
void AdsManager::OnFirstFrame() {
  if (discarded_ || !testMode) return;
  admobBannerId = kTestBannerId;
  admobInterstitialId = kTestInterstitialId;
  admobRewardedVideoId = kTestRewardedVideoId;
  admobRewardedInterstitialId = kTestRewardedInterstitialId;
}

// Example: reachable in frames 1 and 2, lost in frame 3, back in frame 4. Frame 1 runs the pass,
// frame 2 stops at isAdsInitialized, frame 3 cancels the loads and clears both flags, and frame 4
// runs the pass again.
void AdsManager::OnFrame() {
  if (discarded_) return;
  if (!GetEngine().Device().NetworkReachable()) {
    // The loads are cancelled here because the next pass schedules them anew; the ad ids are kept,
    // so that pass can reuse the interstitial and rewarded video.
    CancelCalls();
    isAdsInitialized = false;
    isNetConnected = false;
    return;
  }
  isNetConnected = true;
  if (isAdsInitialized) return;
  RunStartUpPass();
  // Set whatever the pass achieved: a network missing or an id empty at that moment is not tried
  // again until connectivity has been lost and regained.
  isAdsInitialized = true;
}

void AdsManager::OnDestroy() {
  // Handlers still attached in the networks must not reach a destroyed manager.
  alive_.reset();
  // A discarded duplicate also gets here, and must not clear the pointer or the connectivity flag
  // of the manager that stays.
  if (Instance == this) {
    Instance = nullptr;
    isNetConnected = false;
  }
}

platform::DisplayAdNetwork* AdsManager::Display() const {
  return GetEngine().Service<platform::DisplayAdNetwork>();
}

platform::VideoAdNetwork* AdsManager::Video() const {
  return GetEngine().Service<platform::VideoAdNetwork>();
}

// Requests -----------------------------------------------------------------------------------------

bool AdsManager::VideoPlacementReady(const std::string& placement) const {
  platform::VideoAdNetwork* video = Video();
  return video != nullptr && video->IsInitialized() && video->IsReady(placement);
}

// The kNoAd test comes first so that the network is never asked about an ad that was not created.
// The show requests ignore the result, since this is their last step.
bool AdsManager::ShowDisplayIfLoaded(AdId ad) {
  platform::DisplayAdNetwork* display = Display();
  if (ad == kNoAd || display == nullptr || !display->IsLoaded(ad)) return false;
  display->Show(ad);
  return true;
}

void AdsManager::ShowInterstitialAd(InterstitialAdnetwork adNetwork) {
  platform::VideoAdNetwork* video = Video();
  switch (adNetwork) {
    case InterstitialAdnetwork::AdmobInterstitial:
      ShowDisplayIfLoaded(interstitialAd);
      return;
    case InterstitialAdnetwork::VideoAd:
      // VideoPlacementReady is false when there is no network, so video is not null when Show is
      // reached.
      if (VideoPlacementReady(videoZoneId)) video->Show(videoZoneId);
      return;
    case InterstitialAdnetwork::VideoAdOrAdmobInterstitial:
      // Only this choice asks for the placement without asking first whether the network is up.
      if (video != nullptr && video->IsReady(videoZoneId)) {
        video->Show(videoZoneId);
        return;
      }
      ShowDisplayIfLoaded(interstitialAd);
      return;
  }
}

void AdsManager::ShowRewardedVideoAd(RewardedAdnetwork adNetwork) {
  switch (adNetwork) {
    case RewardedAdnetwork::AdmobRewardedVideo:
      ShowDisplayIfLoaded(rewardBasedVideoAd);
      return;
    case RewardedAdnetwork::AdmobRewardedInterstitial:
      return;
    case RewardedAdnetwork::VideoAdRewarded:
      if (VideoPlacementReady(rewardVideoZoneId)) Video()->Show(rewardVideoZoneId);
      return;
    case RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial:
      if (VideoPlacementReady(rewardVideoZoneId)) {
        // Unlike VideoAdRewarded, this choice passes a result callback, wrapped so that a video
        // ending after the manager is gone reaches nothing.
        Video()->Show(rewardVideoZoneId, Callback(&AdsManager::HandleShowResult));
        return;
      }
      ShowDisplayIfLoaded(rewardBasedVideoAd);
      return;
  }
}

void AdsManager::ShowBanner() {
  if (platform::DisplayAdNetwork* display = Display(); display != nullptr && bannerAd != kNoAd) {
    display->Show(bannerAd);
  }
}

void AdsManager::HideBanner() {
  if (platform::DisplayAdNetwork* display = Display(); display != nullptr && bannerAd != kNoAd) {
    display->Hide(bannerAd);
  }
}

void AdsManager::DestroyBanner() {
  if (platform::DisplayAdNetwork* display = Display(); display != nullptr && bannerAd != kNoAd) {
    display->Destroy(bannerAd);
  }
}

// The new position goes to the network only and is not stored; a banner recreated by a later
// start-up pass uses selectedBannerPosition again.
void AdsManager::ChangeBannerPosition(platform::AdPosition bannerPosition) {
  if (platform::DisplayAdNetwork* display = Display(); display != nullptr && bannerAd != kNoAd) {
    display->SetBannerPosition(bannerAd, bannerPosition);
  }
}

void AdsManager::HandleUserEarnedReward() {
  DebugLog::Write("HandleRewardedAdRewarded event received. Give Reward To User");
}

void AdsManager::HandleShowResult(platform::VideoResult result) {
  if (result == platform::VideoResult::kFinished) DebugLog::Write("Video completed. User rewarded  credits.");
}

// Start-up and loading -------------------------------------------------------------------------------

void AdsManager::StartRepeatingLoad(const std::string& operation) {
  // With the default timeToLoadAds of 3, the operation runs about 1, 4, 7 seconds after the pass
  // and so on until CancelCalls. The period is read here, so a changed value counts from the next
  // pass.
  CallRepeating(operation, 1.0, timeToLoadAds);
}

void AdsManager::RunStartUpPass() {
  platform::DisplayAdNetwork* display = Display();
  if (display == nullptr) {
    DebugLog::Write("No display ad network is provided; display ads are left out");
  } else {
    // Initialising comes before any ad is created. An empty app id skips only this call; the three
    // set-ups below still run, and each checks its own unit id.
    if (!admobAppId.empty()) display->Initialize(admobAppId);
    InitialzeAdmobBannerAd();
    InitializeAdmobInterstitialAd();
    InitializeAdmobRewardedVideoAd();
  }
  if (useRewardedInterstitialAd) StartRepeatingLoad("LoadAdmobRewardedInterstitialAd");
  if (!VideoAdGameId.empty()) {
    if (Video() == nullptr) {
      DebugLog::Write("No video ad network is provided; video ads are left out");
    } else {
      InitializeVideoAd();
      StartRepeatingLoad("LoadVideoAd");
    }
  }
}

void AdsManager::InitialzeAdmobBannerAd() {
  platform::DisplayAdNetwork* display = Display();
  if (admobBannerId.empty()) {
    DebugLog::Write("Admob Banner ID Cannot Be Empty...");
    return;
  }
  if (display == nullptr) return;
  // The banner is replaced at every pass, whereas the interstitial and rewarded video keep their
  // ids. The old view is destroyed first, because its id is overwritten on the next line.
  if (bannerAd != kNoAd) display->Destroy(bannerAd);
  bannerAd = display->CreateBanner(admobBannerId, SizeFor(selectedBannerType), selectedBannerPosition);
  platform::DisplayAdHandlers handlers;
  handlers.loaded = Callback(&AdsManager::HandleOnBannerAdLoaded);
  handlers.failedToLoad = Callback(&AdsManager::HandleOnBannerAdFailedToLoad);
  // Handlers go on before the load is requested, so its outcome cannot arrive unheard.
  display->AddHandlers(bannerAd, std::move(handlers));
  display->Load(bannerAd, platform::AdRequest{});
}

void AdsManager::InitializeAdmobInterstitialAd() {
  platform::DisplayAdNetwork* display = Display();
  if (admobInterstitialId.empty()) {
    DebugLog::Write("Admob Interstitial ID Cannot Be Empty...");
    return;
  }
  if (display == nullptr) return;
  if (interstitialAd == kNoAd) interstitialAd = display->CreateInterstitial(admobInterstitialId);
  // Attached again at every pass, without removing the earlier ones.
  platform::DisplayAdHandlers handlers;
  handlers.loaded = Callback(&AdsManager::HandleOnInterstitialAdLoaded);
  handlers.failedToLoad = Callback(&AdsManager::HandleOnInterstitialAdFailedToLoad);
  handlers.closed = Callback(&AdsManager::HandleOnInterstitialAdClosed);
  display->AddHandlers(interstitialAd, std::move(handlers));
  StartRepeatingLoad("LoadAndRequestInterstitial");
}

void AdsManager::InitializeAdmobRewardedVideoAd() {
  platform::DisplayAdNetwork* display = Display();
  if (admobRewardedVideoId.empty()) {
    DebugLog::Write("Admob Rewarded Video ID Cannot Be Empty...");
    return;
  }
  if (display == nullptr) return;
  // No unit id is given here; the shared rewarded video receives admobRewardedVideoId with each
  // load request instead.
  if (rewardBasedVideoAd == kNoAd) rewardBasedVideoAd = display->SharedRewardedVideo();
  platform::DisplayAdHandlers handlers;
  handlers.loaded = Callback(&AdsManager::HandleRewardedAdLoaded);
  handlers.failedToLoad = Callback(&AdsManager::HandleRewardedAdFailedToLoad);
  handlers.rewarded = Callback(&AdsManager::HandleUserEarnedReward);
  handlers.closed = Callback(&AdsManager::HandleRewardedAdClosed);
  display->AddHandlers(rewardBasedVideoAd, std::move(handlers));
  StartRepeatingLoad("LoadAndRequestAdmobRewardedVideoAd");
}

void AdsManager::InitializeVideoAd() {
  platform::VideoAdNetwork* video = Video();
  // A pass after a reconnection finds the network already initialised and leaves it as it is.
  if (video != nullptr && !video->IsInitialized()) video->Initialize(VideoAdGameId);
}

// Runs both from the repeating load and from the closed event. While an ad is loaded, each call
// returns early, so the frequent repeats cost only a check.
void AdsManager::LoadAndRequestInterstitial() {
  platform::DisplayAdNetwork* display = Display();
  if (display == nullptr || interstitialAd == kNoAd || display->IsLoaded(interstitialAd)) return;
  display->Load(interstitialAd, platform::AdRequest{});
}

void AdsManager::LoadAndRequestAdmobRewardedVideoAd() {
  platform::DisplayAdNetwork* display = Display();
  if (display == nullptr || rewardBasedVideoAd == kNoAd || display->IsLoaded(rewardBasedVideoAd)) return;
  display->LoadRewardedVideo(platform::AdRequest{}, admobRewardedVideoId);
}

void AdsManager::LoadVideoAd() {
  platform::VideoAdNetwork* video = Video();
  // The placements are requested as a pair: while one is still ready, neither is requested, even
  // if the other has been shown.
  if (video == nullptr || video->IsReady(videoZoneId) || video->IsReady(rewardVideoZoneId) ||
      !video->IsInitialized()) {
    return;
  }
  video->Load(videoZoneId);
  video->Load(rewardVideoZoneId);
}

// Load events ------------------------------------------------------------------------------------

void AdsManager::HandleOnBannerAdLoaded() {
  DebugLog::Write("HandleOnBannerAdLoaded event received... Banner Is Loaded...");
}

void AdsManager::HandleOnBannerAdFailedToLoad(const std::string& message) {
  DebugLog::Write("HandleOnBannerAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleOnInterstitialAdLoaded() {
  DebugLog::Write("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded...");
}

void AdsManager::HandleOnInterstitialAdFailedToLoad(const std::string& message) {
  DebugLog::Write("HandleOnInterstitialAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleOnInterstitialAdClosed() {
  // Reloading here saves waiting for the next repeating load, which could be up to timeToLoadAds
  // seconds away.
  LoadAndRequestInterstitial();
  DebugLog::Write("HandleOnInterstitialAdClosed event received");
}

void AdsManager::HandleRewardedAdLoaded() {
  DebugLog::Write("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  DebugLog::Write("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardedAdClosed() {
  LoadAndRequestAdmobRewardedVideoAd();
  DebugLog::Write("HandleRewardedAdClosed event received");
}
