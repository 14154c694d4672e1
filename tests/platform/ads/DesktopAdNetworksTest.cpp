/*
 * Drives the desktop display and video ad networks by hand-fed time and checks what they report
 * and what the shared screen holds. A test sets the load or start-up times, asks for ads, then
 * advances the clock through Desk, whose recorder turns handler calls into strings in the order
 * they arrive. Both networks present on the same AdScreen, so an ad shown by one blocks the other
 * until it is closed or runs out. No real time passes: a load completes only when enough seconds
 * have been ticked.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugLog.h"
#include "platform/ads/DesktopDisplayAdNetwork.h"
#include "platform/ads/DesktopVideoAdNetwork.h"

using namespace platform;

namespace {

// Both desktop networks on one screen, with every event written down.
struct Desk {
  AdScreen screen;
  DesktopDisplayAdNetwork display{screen};
  DesktopVideoAdNetwork video{screen};
  std::vector<std::string> events;

  // The handlers capture this Desk by pointer and the name by copy, so the Desk must stay in place
  // for as long as a network can call them.
  DisplayAdHandlers Recorder(const std::string& who) {
    DisplayAdHandlers h;
    h.loaded = [this, who] { events.push_back(who + " loaded"); };
    h.failedToLoad = [this, who](const std::string& m) { events.push_back(who + " failed: " + m); };
    h.closed = [this, who] { events.push_back(who + " closed"); };
    h.rewarded = [this, who] { events.push_back(who + " rewarded"); };
    return h;
  }
  // One step advances both networks and the screen by the same amount, which keeps load times and
  // presentation times on one clock.
  void Tick(double seconds) {
    display.Tick(seconds);
    video.Tick(seconds);
    screen.Tick(seconds);
  }
};

}  // namespace

TEST(DesktopDisplayAdNetwork, LoadsTakeTheirTimeAndCanBeToldToFail) {
  Desk d;
  d.display.SetLoadSeconds(1.5);
  auto ad = d.display.CreateInterstitial("unit-i");
  d.display.AddHandlers(ad, d.Recorder("i"));
  d.display.Load(ad, {});
  d.display.Load(ad, {});  // under way: keeps its own time
  d.Tick(1.0);
  EXPECT_FALSE(d.display.IsLoaded(ad));
  d.Tick(0.5);
  EXPECT_TRUE(d.display.IsLoaded(ad));
  // Two Load calls gave a single event: the second one neither queued another load nor reported
  // again.
  EXPECT_EQ(d.events, std::vector<std::string>{"i loaded"});

  d.display.SetLoadFailure("No fill");
  auto banner = d.display.CreateBanner("unit-b", BannerSize::kSmart, AdPosition::kBottom);
  d.display.AddHandlers(banner, d.Recorder("b"));
  d.display.Load(banner, {});
  // 2.0 seconds is past the 1.5 set above, so the failure has had time to arrive.
  d.Tick(2.0);
  EXPECT_FALSE(d.display.IsLoaded(banner));
  EXPECT_EQ(d.events.back(), "b failed: No fill");
  EXPECT_FALSE(d.display.Banner().has_value());
}

TEST(DesktopDisplayAdNetwork, ShownAdsGoOnScreenAndOnlyAFullViewRewards) {
  struct Row {
    bool playerCloses;
    std::vector<std::string> events;
  };
  // A video left to run out rewards before it reports closed; one the player closes early reports
  // only closed.
  const Row rows[] = {{false, {"r loaded", "r rewarded", "r closed"}}, {true, {"r loaded", "r closed"}}};
  for (const Row& row : rows) {
    Desk d;
    d.display.SetLoadSeconds(0.5);
    d.display.SetPresentSeconds(4.0);
    auto ad = d.display.SharedRewardedVideo();
    EXPECT_EQ(d.display.SharedRewardedVideo(), ad);
    d.display.AddHandlers(ad, d.Recorder("r"));
    d.display.Show(ad);
    EXPECT_FALSE(d.screen.Presented()) << "nothing loaded, nothing shown";
    d.display.LoadRewardedVideo({}, "unit-r");
    d.Tick(0.5);
    d.display.Show(ad);
    ASSERT_TRUE(d.screen.Presented());
    EXPECT_EQ(d.screen.Presented()->kind, PresentedAdKind::kRewardedVideo);
    // The presented ad carries the unit id given to the load, since the shared rewarded ad is
    // obtained without one.
    EXPECT_EQ(d.screen.Presented()->placement, "unit-r");
    EXPECT_FALSE(d.display.IsLoaded(ad)) << "a shown ad is used up";
    d.Tick(1.0);
    EXPECT_DOUBLE_EQ(d.screen.Presented()->secondsLeft, 3.0);
    if (row.playerCloses) {
      d.screen.Close();
    } else {
      // 1.0 second has gone already, so 3.0 more reaches the 4.0 set as the presentation time.
      d.Tick(3.0);
    }
    EXPECT_FALSE(d.screen.Presented());
    EXPECT_EQ(d.events, row.events) << row.playerCloses;
  }
}

TEST(DesktopDisplayAdNetwork, BannerVisibilityAndDestroyedAdsIgnoreEverything) {
  Desk d;
  d.display.SetLoadSeconds(0.1);
  auto banner = d.display.CreateBanner("unit-b", BannerSize::kAnchoredAdaptive, AdPosition::kTop);
  d.display.AddHandlers(banner, d.Recorder("b"));
  d.display.Load(banner, {});
  // Asking for a banner is not enough to put it on screen; it appears once its load completes,
  // without a call to Show.
  EXPECT_FALSE(d.display.Banner());
  d.Tick(0.1);
  ASSERT_TRUE(d.display.Banner());
  EXPECT_EQ(d.display.Banner()->unitId, "unit-b");
  d.display.SetBannerPosition(banner, AdPosition::kBottomRight);
  EXPECT_EQ(d.display.Banner()->position, AdPosition::kBottomRight);
  d.display.Hide(banner);
  EXPECT_FALSE(d.display.Banner());
  d.display.Show(banner);
  EXPECT_TRUE(d.display.Banner());

  d.display.Destroy(banner);
  EXPECT_FALSE(d.display.Banner());
  // Every call on a destroyed handle has to be harmless, a second Destroy included. The event list
  // below still holds only the first load, so the late Load started nothing.
  d.display.Destroy(banner);
  d.display.Show(banner);
  d.display.Load(banner, {});
  d.Tick(1.0);
  EXPECT_FALSE(d.display.IsLoaded(banner));
  EXPECT_EQ(d.events, std::vector<std::string>{"b loaded"});
  EXPECT_FALSE(d.display.IsLoaded(DisplayAdNetwork::kNoAd));
  // 99 is a handle this network never gave out; it is answered like kNoAd.
  EXPECT_FALSE(d.display.IsLoaded(99));
}

TEST(DesktopVideoAdNetwork, StartsUpLoadsAndReportsHowAVideoEnded) {
  // The captured log is shared by the whole process, so older lines are dropped before the search
  // at the end of this test.
  engine::DebugLog::ClearCaptured();
  Desk d;
  d.video.SetInitSeconds(0.5);
  d.video.SetLoadSeconds(1.0);
  d.video.Load("Android_Rewarded");  // waits for the network
  d.video.Initialize("game-1");
  EXPECT_FALSE(d.video.IsInitialized());
  d.Tick(0.5);
  EXPECT_TRUE(d.video.IsInitialized());
  EXPECT_EQ(d.video.GameId(), "game-1");
  // The early Load starts counting once the network is up: 0.5 seconds of start-up, then 1.0 of
  // loading.
  d.Tick(1.0);
  EXPECT_TRUE(d.video.IsReady("Android_Rewarded"));
  EXPECT_FALSE(d.video.IsReady("Android_Interstitial"));

  std::vector<VideoResult> results;
  auto record = [&](VideoResult r) { results.push_back(r); };
  // A placement that is not ready reports kFailed and leaves the screen free, so the next Show can
  // still present.
  d.video.Show("Android_Interstitial", record);  // not ready
  d.video.Show("Android_Rewarded", record);
  ASSERT_TRUE(d.screen.Presented());
  EXPECT_EQ(d.screen.Presented()->kind, PresentedAdKind::kVideo);
  EXPECT_FALSE(d.video.IsReady("Android_Rewarded"));
  d.screen.Close();
  // Showing used up the loaded video, so it has to be loaded again before the second showing.
  d.video.Load("Android_Rewarded");
  d.Tick(1.0);
  d.video.Show("Android_Rewarded", record);
  d.Tick(10.0);
  EXPECT_EQ(results,
            (std::vector<VideoResult>{VideoResult::kFailed, VideoResult::kSkipped, VideoResult::kFinished}));

  d.video.SetLoadFailure("No fill");
  d.video.Load("Android_Interstitial");
  d.Tick(1.0);
  EXPECT_FALSE(d.video.IsReady("Android_Interstitial"));
  EXPECT_TRUE(engine::DebugLog::Contains("Video ad placement Android_Interstitial failed to load: No fill"));
}

TEST(AdScreen, HoldsOneAdAtATimeAcrossBothNetworks) {
  Desk d;
  d.display.SetLoadSeconds(0.0);
  d.video.SetInitSeconds(0.0);
  d.video.SetLoadSeconds(0.0);
  auto interstitial = d.display.CreateInterstitial("unit-i");
  d.display.AddHandlers(interstitial, d.Recorder("i"));
  d.display.Load(interstitial, {});
  d.video.Initialize("game-1");
  d.video.Load("Android_Interstitial");
  d.Tick(0.0);
  d.Tick(0.01);
  ASSERT_TRUE(d.display.IsLoaded(interstitial));
  ASSERT_TRUE(d.video.IsReady("Android_Interstitial"));

  d.video.Show("Android_Interstitial");
  // Starts as a value the last check does not expect, so kFailed can only have come from the
  // callback. No tick follows that Show, so the callback must run before it returns.
  VideoResult result = VideoResult::kFinished;
  d.display.Show(interstitial);
  EXPECT_TRUE(d.display.IsLoaded(interstitial)) << "refused while the screen is taken: still loaded";
  d.screen.Close();
  d.display.Show(interstitial);
  EXPECT_EQ(d.screen.Presented()->kind, PresentedAdKind::kInterstitial);
  d.video.Show("Android_Interstitial", [&](VideoResult r) { result = r; });
  EXPECT_EQ(result, VideoResult::kFailed);
}
