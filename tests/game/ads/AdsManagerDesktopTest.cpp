/*
 * Follows an interstitial and a rewarded video from loading to closing on the desktop ad networks,
 * which present on one shared screen. The test acts as the game loop: each step runs an engine
 * frame, then ticks both networks and the screen by that frame's unscaled time.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/DesktopDisplayAdNetwork.h"
#include "platform/ads/DesktopVideoAdNetwork.h"

using engine::DebugLog;

// The ad manager on the desktop stand-ins, ticked once per frame as the desktop game does.
TEST(AdsManagerOnDesktop, LoadsShowsOnTheScreenAndReloadsAfterTheInterstitialCloses) {
  DebugLog::ClearCaptured();
  platform::AdScreen screen;
  // Declared before the engine, which holds pointers to them, so the engine is destroyed first.
  platform::DesktopDisplayAdNetwork display(screen);
  platform::DesktopVideoAdNetwork video(screen);
  engine::Engine e;
  e.Provide<platform::DisplayAdNetwork>(&display);
  e.Provide<platform::VideoAdNetwork>(&video);
  AdsManager& m = e.ActiveScene().CreateObject("AdsManager").AddComponent<AdsManager>();
  AdsFixture::ConfigureAllIds(m);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      e.Frame(1.0f / 60);
      // Read after the frame so that it belongs to it, and unscaled so that a slowed game does not
      // slow the ads.
      const double dt = e.Clock().UnscaledDeltaTime();
      display.Tick(dt);
      video.Tick(dt);
      screen.Tick(dt);
    }
  };
  // Loading is done at about 3 s, so 4 s leaves one to spare.
  frames(4 * 60);  // loads start at 1 s and take 2 s
  EXPECT_TRUE(display.Banner().has_value());
  EXPECT_EQ(DebugLog::Count("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded..."), 1);
  EXPECT_EQ(DebugLog::Count("HandleRewardedAdLoaded event received"), 1);
  EXPECT_TRUE(video.IsReady(AdsManager::videoZoneId));

  m.ShowInterstitialAd(InterstitialAdnetwork::AdmobInterstitial);
  ASSERT_TRUE(screen.Presented());
  EXPECT_EQ(screen.Presented()->placement, "interstitial-1");
  screen.Close();
  EXPECT_EQ(DebugLog::Count("HandleOnInterstitialAdClosed event received"), 1);
  // The reload takes 2 s, or 120 frames; the extra one absorbs rounding in the summed frame times.
  frames(2 * 60 + 1);
  EXPECT_EQ(DebugLog::Count("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded..."), 2)
      << "reloaded at once on close";

  m.ShowRewardedVideoAd(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial);
  ASSERT_TRUE(screen.Presented());
  EXPECT_EQ(screen.Presented()->kind, platform::PresentedAdKind::kVideo);
  e.SetTimeScale(0.001f);  // paused: the ad still runs out in real time
  // 360 frames are 6 s of real time but only 0.006 s of scaled time, too little for the ad to end
  // by the game's clock.
  frames(6 * 60);
  EXPECT_FALSE(screen.Presented());
  EXPECT_EQ(DebugLog::Count("Video completed. User rewarded  credits."), 1);
}
