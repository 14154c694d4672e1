/*
 * Checks when and in what order an AdsManager sets up and loads its ads, against scripted display
 * and video networks that record the calls made to them. A test creates the manager with its
 * settings, runs frames so that start-up happens, and then reads the recorded calls, the pending
 * scheduled calls or the captured log lines. Start-up waits for a frame with a network, so
 * reachability and the video network's state must be set before that frame runs. Time moves by
 * RunFrames and RunSeconds, and delays are checked by sampling on both sides of the moment they
 * fall due.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"

using engine::DebugLog;

namespace {

// Counts by the id that m holds at the time of the call, so loads of the rewarded ad or the banner
// are not mixed in. Clearing the display log restarts the count.
int InterstitialLoads(AdsFixture& f, const AdsManager& m) {
  return f.display.Log().Count("Load", AdsFixture::Id(m.interstitialAd));
}

}  // namespace

TEST(AdsManagerStartUp, StartsOfflineThenInitialisesAtTheFirstFrameWithANetwork) {
  AdsFixture f;
  f.e.Device().SetNetworkReachable(false);
  AdsManager::isNetConnected = true;  // whatever an earlier frame said
  AdsManager& m = f.Create();
  // Five seconds is longer than both the 1 s first delay and the 3 s period, so the empty logs
  // below mean that nothing was scheduled, not that it was not yet due.
  f.RunSeconds(5);
  EXPECT_FALSE(AdsManager::isNetConnected);
  EXPECT_FALSE(m.isAdsInitialized);
  EXPECT_TRUE(f.display.Log().Calls().empty());
  EXPECT_TRUE(f.video.Log().Calls().empty());
  EXPECT_EQ(f.e.Calls().Pending(&m), 0u);

  // Both states are set before the frame because start-up reads them within it.
  f.e.Device().SetNetworkReachable(true);
  f.video.SetInitialized(true);
  f.e.RunFrames(1);
  EXPECT_TRUE(AdsManager::isNetConnected);
  EXPECT_TRUE(m.isAdsInitialized);
  using Call = platform::CallLog::Call;
  // Comparing the whole list fixes the order and rules out further calls: the banner is loaded at
  // once, while the interstitial is created but must wait for the repeating load.
  EXPECT_EQ(f.display.Log().Calls(), (std::vector<Call>{{"Initialize", "app-1"},
                                                        {"CreateBanner", "banner-1"},
                                                        {"Load", AdsFixture::Id(m.bannerAd)},
                                                        {"CreateInterstitial", "interstitial-1"}}));
  EXPECT_EQ(f.display.Describe(m.bannerAd)->size, platform::BannerSize::kAnchoredAdaptive);
  EXPECT_EQ(f.display.Describe(m.rewardBasedVideoAd)->kind, platform::DisplayAdKind::kRewardedVideo);
  EXPECT_EQ(f.video.Log().Count("Initialize"), 0) << "already up: not initialised again";

  // The repeating loads: first 1 s after start-up, then every timeToLoadAds (3) s.
  f.RunSeconds(0.9);
  // The samples fall at about 0.9 s and 1.1 s around the first load at 1 s. The later steps of 3 s
  // keep the same 0.1 s margin: 4.1 s is just past the load at 4 s, and 7.1 s just past the one at
  // 7 s.
  EXPECT_EQ(InterstitialLoads(f, m), 0);
  f.RunSeconds(0.2);
  EXPECT_EQ(InterstitialLoads(f, m), 1);
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo", "rewarded-1"), 1);
  EXPECT_EQ(f.video.Log().Count("Load", AdsManager::videoZoneId), 1);
  EXPECT_EQ(f.video.Log().Count("Load", AdsManager::rewardVideoZoneId), 1);
  f.RunSeconds(3);
  EXPECT_EQ(InterstitialLoads(f, m), 2);
  f.RunSeconds(3);
  EXPECT_EQ(InterstitialLoads(f, m), 3);
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo", "rewarded-1"), 3);
  EXPECT_EQ(f.video.Log().Count("Load", AdsManager::rewardVideoZoneId), 3);
  for (const auto& request : f.display.Requests()) {
    EXPECT_TRUE(request.keywords.empty() && request.testDevices.empty()) << "requests are empty";
  }

  // A loaded ad is not loaded again.
  f.display.SetLoaded(m.interstitialAd, true);
  f.RunSeconds(3);
  EXPECT_EQ(InterstitialLoads(f, m), 3);
  // The rewarded video moves from 3 to 4 in the same interval, which shows that the period did
  // elapse and the interstitial was skipped because it was loaded.
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo"), 4);
}

TEST(AdsManagerStartUp, VideoNetworkIsInitialisedWithTheGameIdWhenNotYetUp) {
  AdsFixture f;
  f.Create([](AdsManager& a) { a.timeToLoadAds = 5; });
  f.e.RunFrames(1);
  EXPECT_EQ(f.video.Log().Count("Initialize", "game-1"), 1);
  // The first attempt, at 1 s, falls in this window and finds the network down.
  f.RunSeconds(2);
  EXPECT_EQ(f.video.Log().Count("Load"), 0) << "LoadVideoAd does nothing while the network is not up";
  f.video.SetInitialized(true);
  // The schedule outlives the fruitless attempt: the repeat at 1 + 5 = 6 s lies before the end of
  // this window at about 7 s, and the next one at 11 s does not, hence exactly one load.
  f.RunSeconds(5);
  EXPECT_EQ(f.video.Log().Count("Load", AdsManager::videoZoneId), 1) << "period taken from timeToLoadAds";
}

TEST(AdsManagerStartUp, OfflineAndBackRecreatesTheBannerRestartsLoadsAndDoublesHandlers) {
  AdsFixture f;
  AdsManager& m = f.Create();
  f.e.RunFrames(1);
  // Both ids are kept from before the outage, because reconnecting replaces m.bannerAd and the old
  // value is needed to check its destruction.
  const AdsManager::AdId firstBanner = m.bannerAd;
  const AdsManager::AdId interstitial = m.interstitialAd;

  f.e.Device().SetNetworkReachable(false);
  f.e.RunFrames(1);
  EXPECT_FALSE(AdsManager::isNetConnected);
  EXPECT_FALSE(m.isAdsInitialized);
  // From here the counts cover the outage and the reconnection, without the calls of the first
  // start-up.
  f.display.Log().Clear();
  f.RunSeconds(10);
  EXPECT_TRUE(f.display.Log().Calls().empty()) << "no loads while offline";

  f.e.Device().SetNetworkReachable(true);
  f.e.RunFrames(1);
  EXPECT_EQ(f.display.Log().Count("Initialize", "app-1"), 1);
  EXPECT_EQ(f.display.Log().Count("Destroy", AdsFixture::Id(firstBanner)), 1);
  EXPECT_NE(m.bannerAd, firstBanner);
  EXPECT_EQ(f.display.Log().Count("CreateInterstitial"), 0) << "the interstitial is kept";
  EXPECT_EQ(m.interstitialAd, interstitial);
  // This passes the first load at 1 s but stays well short of the next at 4 s, so a schedule left
  // over from before the outage would show up as a second load.
  f.RunSeconds(1.05);
  EXPECT_EQ(InterstitialLoads(f, m), 1) << "loads restarted 1 s after reconnecting, and only once each";
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo"), 1);

  // Every event now: {fire, log line, times logged}.
  const std::string message = "No fill";
  // One fire is expected to log its line times times: 1 for the new banner, which went through one
  // start-up, 2 for the ads kept through both start-ups, and 0 for the destroyed first banner.
  struct Event {
    std::function<void()> fire;
    std::string line;
    int times;
  };
  // The lambdas capture by reference and read m.bannerAd when fired, so they reach the banner made
  // after reconnecting.
  const Event events[] = {
      {[&] { f.display.FireLoaded(m.bannerAd); },
       "HandleOnBannerAdLoaded event received... Banner Is Loaded...", 1},
      {[&] { f.display.FireFailedToLoad(m.bannerAd, message); },
       "HandleOnBannerAdFailedToLoad event received with message: No fill", 1},
      {[&] { f.display.FireLoaded(firstBanner); },
       "HandleOnBannerAdLoaded event received... Banner Is Loaded...", 0},
      {[&] { f.display.FireLoaded(interstitial); },
       "HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded...", 2},
      {[&] { f.display.FireFailedToLoad(interstitial, message); },
       "HandleOnInterstitialAdFailedToLoad event received with message: No fill", 2},
      {[&] { f.display.FireClosed(interstitial); }, "HandleOnInterstitialAdClosed event received", 2},
      {[&] { f.display.FireLoaded(m.rewardBasedVideoAd); }, "HandleRewardedAdLoaded event received", 2},
      {[&] { f.display.FireFailedToLoad(m.rewardBasedVideoAd, message); },
       "HandleRewardedAdFailedToLoad event received with message: No fill", 2},
      {[&] { f.display.FireRewarded(m.rewardBasedVideoAd); },
       "HandleRewardedAdRewarded event received. Give Reward To User", 2},
      {[&] { f.display.FireClosed(m.rewardBasedVideoAd); }, "HandleRewardedAdClosed event received", 2},
  };
  for (const Event& event : events) {
    DebugLog::ClearCaptured();
    event.fire();
    EXPECT_EQ(DebugLog::Count(event.line), event.times) << event.line;
    // The total must equal the count of the expected line, so an event that also logged something
    // else would fail here.
    EXPECT_EQ(DebugLog::CapturedTexts().size(), static_cast<std::size_t>(event.times)) << event.line;
  }
}

TEST(AdsManagerStartUp, ClosedInterstitialReloadsBeforeItsLogLine) {
  AdsFixture f;
  AdsManager& m = f.Create();
  // One frame is enough for start-up and ends well before the first repeating load at 1 s, so the
  // interstitial count is still 0 when the ad is closed.
  f.e.RunFrames(1);
  // Stays at -1 if the line never arrives, which tells that case apart from 0, the line arriving
  // before the load.
  int loadsWhenLogged = -1;
  // The sink runs while the line is being logged, so it samples the load count at that very
  // moment. It refers to locals of this test and is therefore removed before they go out of scope.
  const int sink = DebugLog::AddSink([&](const DebugLog::Line& line) {
    if (line.text == "HandleOnInterstitialAdClosed event received") loadsWhenLogged = InterstitialLoads(f, m);
  });
  f.display.FireClosed(m.interstitialAd);
  DebugLog::RemoveSink(sink);
  EXPECT_EQ(loadsWhenLogged, 1) << "the new load is requested at once, then the line follows";

  // Closed while another one is already loaded: no load.
  f.display.SetLoaded(m.interstitialAd, true);
  f.display.FireClosed(m.interstitialAd);
  EXPECT_EQ(InterstitialLoads(f, m), 1);

  // The rewarded video does the same with its own id.
  f.display.FireClosed(m.rewardBasedVideoAd);
  // SetLoaded above concerned the interstitial alone, so the rewarded video still counts as not
  // loaded and is requested.
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo", "rewarded-1"), 1);
}

TEST(AdsManagerStartUp, LoadVideoAdLoadsNeitherPlacementWhileEitherIsReady) {
  struct Row {
    bool up, interstitialReady, rewardedReady;
    std::vector<std::string> loads;
  };
  // The order matters, since the recorded loads are compared as a vector.
  const std::vector<std::string> both = {AdsManager::videoZoneId, AdsManager::rewardVideoZoneId};
  const Row rows[] = {
      {true, false, false, both}, {true, true, false, {}},   {true, false, true, {}},
      {true, true, true, {}},     {false, false, false, {}},
  };
  for (const Row& row : rows) {
    // A fresh fixture per row keeps readiness and recorded calls from leaking into the next row.
    AdsFixture f;
    // Offline and with no frame run, start-up adds no loads of its own, so what is recorded comes
    // from the direct LoadVideoAd call.
    f.e.Device().SetNetworkReachable(false);
    AdsManager& m = f.Create();
    f.video.SetInitialized(row.up);
    f.video.SetReady(AdsManager::videoZoneId, row.interstitialReady);
    f.video.SetReady(AdsManager::rewardVideoZoneId, row.rewardedReady);
    m.LoadVideoAd();
    std::vector<std::string> loads;
    for (const auto& call : f.video.Log().Calls()) {
      if (call.op == "Load") loads.push_back(call.arg);
    }
    EXPECT_EQ(loads, row.loads) << row.up << row.interstitialReady << row.rewardedReady;
  }
}

TEST(AdsManagerStartUp, TestModeIdsAreInPlaceBeforeTheFirstInitialisation) {
  AdsFixture f;
  AdsManager& m = f.Create([](AdsManager& a) {
    a.testMode = true;
    // Given a value of its own so that the check below can tell replacement from an untouched
    // setting.
    a.admobRewardedInterstitialId = "rewarded-interstitial-1";
  });
  f.RunSeconds(1.1);
  EXPECT_EQ(f.display.Log().Count("CreateBanner", "ca-app-pub-3940256099942544/6300978111"), 1);
  EXPECT_EQ(f.display.Log().Count("CreateInterstitial", "ca-app-pub-3940256099942544/1033173712"), 1);
  EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo", "ca-app-pub-3940256099942544/5224354917"), 1);
  EXPECT_EQ(m.admobRewardedInterstitialId, "ca-app-pub-3940256099942544/5354046379");
  // Without an argument, Count covers banners of whatever id. A total of 1 together with the 1 for
  // the test id leaves room for no other.
  EXPECT_EQ(f.display.Log().Count("CreateBanner"), 1) << "no banner with the configured id";
  EXPECT_EQ(f.display.Log().Count("Initialize", "app-1"), 1) << "the application id is left alone";
  EXPECT_EQ(f.video.Log().Count("Initialize", "game-1"), 1) << "the video game id is left alone";
}

TEST(AdsManagerStartUp, MissingIdsLeaveOnlyTheirOwnPartOut) {
  {
    AdsFixture f;
    AdsManager& m = f.Create([](AdsManager& a) { a.admobBannerId.clear(); });
    // Long enough to include the first loads at 1 s, so the parts that are still configured can
    // prove that they run.
    f.RunSeconds(1.1);
    EXPECT_TRUE(DebugLog::Contains("Admob Banner ID Cannot Be Empty..."));
    EXPECT_EQ(m.bannerAd, AdsManager::kNoAd);
    EXPECT_EQ(InterstitialLoads(f, m), 1);
  }
  {
    AdsFixture f;
    AdsManager& m = f.Create([](AdsManager& a) { a.admobInterstitialId.clear(); });
    f.RunSeconds(1.1);
    EXPECT_TRUE(DebugLog::Contains("Admob Interstitial ID Cannot Be Empty..."));
    EXPECT_EQ(m.interstitialAd, AdsManager::kNoAd);
    EXPECT_FALSE(m.IsCallPending("LoadAndRequestInterstitial"));
    EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo"), 1);
  }
  {
    AdsFixture f;
    AdsManager& m = f.Create([](AdsManager& a) { a.admobRewardedVideoId.clear(); });
    f.RunSeconds(1.1);
    EXPECT_TRUE(DebugLog::Contains("Admob Rewarded Video ID Cannot Be Empty..."));
    EXPECT_EQ(m.rewardBasedVideoAd, AdsManager::kNoAd);
    EXPECT_EQ(f.display.Log().Count("LoadRewardedVideo"), 0);
    EXPECT_EQ(f.display.Log().Count("CreateBanner"), 1);
  }
  {
    AdsFixture f;
    f.Create([](AdsManager& a) { a.admobAppId.clear(); });
    f.RunSeconds(1.1);
    EXPECT_EQ(f.display.Log().Count("Initialize"), 0);
    // The application id gates the Initialize call but not the creation of the ads.
    EXPECT_EQ(f.display.Log().Count("CreateBanner"), 1);
  }
  {
    AdsFixture f;
    AdsManager& m = f.Create([](AdsManager& a) { a.VideoAdGameId.clear(); });
    // With the network already up, LoadVideoAd would have nothing else to hold it back, so the
    // empty log is due to the missing game id.
    f.video.SetInitialized(true);
    f.RunSeconds(1.1);
    EXPECT_TRUE(f.video.Log().Calls().empty());
    EXPECT_FALSE(m.IsCallPending("LoadVideoAd"));
  }
}

TEST(AdsManagerStartUp, RewardedInterstitialSwitchSchedulesACallThatRunsNothing) {
  AdsFixture f;
  AdsManager& m = f.Create([](AdsManager& a) {
    a.useRewardedInterstitialAd = true;
    a.admobRewardedInterstitialId = "rewarded-interstitial-1";
  });
  f.e.RunFrames(1);
  // A call is scheduled by name, and the name can be pending without an operation registered under
  // it.
  EXPECT_FALSE(m.HasOperation("LoadAdmobRewardedInterstitialAd"));
  EXPECT_TRUE(m.IsCallPending("LoadAdmobRewardedInterstitialAd"));
  f.RunSeconds(7);
  for (const auto& call : f.display.Log().Calls()) {
    EXPECT_EQ(call.arg.find("rewarded-interstitial"), std::string::npos) << call.op;
  }
}
