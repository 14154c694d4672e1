/*
 * Checks which ad the manager shows for each request value, and what surrounds that: result and
 * reward log lines, banner calls and the rule that one manager survives. The networks are
 * scripted, so a test sets what is ready, makes a request and reads the recorded calls. The two
 * tables go through RunTable, which has Request build a fresh fixture for each row and reduce the
 * calls to a Shown value. Tests that need the display ads run one frame first, because the manager
 * creates them during it.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"

using engine::DebugLog;
using platform::VideoResult;

namespace {

// What one request put on screen.
enum class Shown { kNothing, kDisplay, kVideo, kVideoWithResult };

// The tables fill this by position with 0 and 1, so reordering the fields would silently change
// the meaning of every row.
struct Readiness {
  bool videoUp;    // the video network reports initialised
  bool placement;  // the placement the request asks for is ready
  bool displayAd;  // the display ad the request falls back to is loaded
};

// Runs one request on a started manager whose networks report readiness r, with every *other* ad
// ready too, so a request that picks the wrong ad shows up as a wrong show.
Shown Request(const Readiness& r, bool interstitial, int value, std::string* shownWhat) {
  AdsFixture f;
  AdsManager& m = f.Create();
  f.e.RunFrames(1);
  const std::string& placement = interstitial ? AdsManager::videoZoneId : AdsManager::rewardVideoZoneId;
  const std::string& other = interstitial ? AdsManager::rewardVideoZoneId : AdsManager::videoZoneId;
  // The ids are valid only after the frame above, in which the manager creates its display ads.
  AdsManager::AdId ad = interstitial ? m.interstitialAd : m.rewardBasedVideoAd;
  AdsManager::AdId otherAd = interstitial ? m.rewardBasedVideoAd : m.interstitialAd;
  // Readiness is set after start-up and the logs are cleared last, so only calls made by the
  // request itself are counted.
  f.video.SetInitialized(r.videoUp);
  f.video.SetReady(placement, r.placement);
  f.video.SetReady(other, true);
  f.display.SetLoaded(ad, r.displayAd);
  f.display.SetLoaded(otherAd, true);
  f.display.Log().Clear();
  f.video.Log().Clear();

  if (interstitial) {
    m.ShowInterstitialAd(static_cast<InterstitialAdnetwork>(value));
  } else {
    m.ShowRewardedVideoAd(static_cast<RewardedAdnetwork>(value));
  }
  // Counts shows of whatever ad, while the checks below match the expected id. A show that matches
  // none of them is reported through shownWhat.
  const int shows =
      f.display.Log().Count("Show") + f.video.Log().Count("Show") + f.video.Log().Count("ShowWithResult");
  EXPECT_LE(shows, 1) << "never more than one ad per request";
  if (f.display.Log().Count("Show", AdsFixture::Id(ad)) == 1) return Shown::kDisplay;
  if (f.video.Log().Count("Show", placement) == 1) return Shown::kVideo;
  if (f.video.Log().Count("ShowWithResult", placement) == 1) return Shown::kVideoWithResult;
  if (shows > 0) *shownWhat = "a different ad";
  return Shown::kNothing;
}

struct Row {
  int value;
  Readiness ready;
  Shown expected;
};

// One-letter names keep the table rows short enough to compare by eye.
constexpr Shown N = Shown::kNothing, D = Shown::kDisplay, V = Shown::kVideo, R = Shown::kVideoWithResult;

void RunTable(const std::vector<Row>& rows, bool interstitial) {
  for (const Row& row : rows) {
    std::string wrong;
    Shown got = Request(row.ready, interstitial, row.value, &wrong);
    EXPECT_EQ(got, row.expected) << "value " << row.value << " video up " << row.ready.videoUp
                                 << " placement " << row.ready.placement << " display " << row.ready.displayAd
                                 << " " << wrong;
    // Request returns kNothing for a wrong ad too, so a row expecting N would pass without this
    // check.
    EXPECT_TRUE(wrong.empty()) << "value " << row.value << " showed " << wrong;
  }
}

}  // namespace

// Value 0 uses only the display ad. Value 1 uses only the video and needs both the network up and
// the placement ready. Value 2 tries the video, then the display ad: {0, 0, 1} gives D, while {0,
// 1, 1} gives V. The values 7 and -1 show nothing even with everything ready.
TEST(AdsManagerRequests, InterstitialFallBackTable) {
  // {video up, placement ready, display interstitial loaded}
  RunTable(
      {
          {0, {0, 0, 0}, N},
          {0, {0, 0, 1}, D},
          {0, {0, 1, 0}, N},
          {0, {0, 1, 1}, D},  //
          {0, {1, 0, 0}, N},
          {0, {1, 0, 1}, D},
          {0, {1, 1, 0}, N},
          {0, {1, 1, 1}, D},  //
          {1, {0, 0, 0}, N},
          {1, {0, 0, 1}, N},
          {1, {0, 1, 0}, N},
          {1, {0, 1, 1}, N},  //
          {1, {1, 0, 0}, N},
          {1, {1, 0, 1}, N},
          {1, {1, 1, 0}, V},
          {1, {1, 1, 1}, V},  //
          // Value 2 asks only whether the placement is ready, not whether the network is up.
          {2, {0, 0, 0}, N},
          {2, {0, 0, 1}, D},
          {2, {0, 1, 0}, V},
          {2, {0, 1, 1}, V},  //
          {2, {1, 0, 0}, N},
          {2, {1, 0, 1}, D},
          {2, {1, 1, 0}, V},
          {2, {1, 1, 1}, V},  //
          {7, {1, 1, 1}, N},
          {-1, {1, 1, 1}, N},
      },
      true);
}

// Value 0 uses only the display ad and value 1 shows nothing in any state. Values 2 and 3 both
// need the network up and the placement ready; 3 asks for a result and falls back to the display
// ad, 2 does neither. Unlike interstitial value 2, a ready placement is not enough here: value 3
// with {0, 1, 1} gives D.
TEST(AdsManagerRequests, RewardedVideoFallBackTable) {
  // {video up, rewarded placement ready, display rewarded video loaded}
  RunTable(
      {
          {0, {0, 0, 0}, N}, {0, {0, 0, 1}, D},  {0, {0, 1, 0}, N}, {0, {0, 1, 1}, D},  //
          {0, {1, 0, 0}, N}, {0, {1, 0, 1}, D},  {0, {1, 1, 0}, N}, {0, {1, 1, 1}, D},  //
          {1, {0, 0, 0}, N}, {1, {0, 0, 1}, N},  {1, {0, 1, 0}, N}, {1, {0, 1, 1}, N},  //
          {1, {1, 0, 0}, N}, {1, {1, 0, 1}, N},  {1, {1, 1, 0}, N}, {1, {1, 1, 1}, N},  //
          {2, {0, 0, 0}, N}, {2, {0, 0, 1}, N},  {2, {0, 1, 0}, N}, {2, {0, 1, 1}, N},  //
          {2, {1, 0, 0}, N}, {2, {1, 0, 1}, N},  {2, {1, 1, 0}, V}, {2, {1, 1, 1}, V},  //
          {3, {0, 0, 0}, N}, {3, {0, 0, 1}, D},  {3, {0, 1, 0}, N}, {3, {0, 1, 1}, D},  //
          {3, {1, 0, 0}, N}, {3, {1, 0, 1}, D},  {3, {1, 1, 0}, R}, {3, {1, 1, 1}, R},  //
          {7, {1, 1, 1}, N}, {-1, {1, 1, 1}, N},
      },
      false);
}

TEST(AdsManagerRequests, NothingIsShownBeforeStartUpHasCreatedTheDisplayAds) {
  AdsFixture f;
  // Set before the manager exists, so start-up finds no network and creates no display ads, even
  // after 2 s. The ad ids stay unset and every call below must cope with that.
  f.e.Device().SetNetworkReachable(false);
  AdsManager& m = f.Create();
  f.RunSeconds(2);
  m.ShowInterstitialAd(InterstitialAdnetwork::VideoAdOrAdmobInterstitial);
  m.ShowRewardedVideoAd(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial);
  m.ShowBanner();
  m.HideBanner();
  m.DestroyBanner();
  m.ChangeBannerPosition(platform::AdPosition::kCenter);
  EXPECT_TRUE(f.display.Log().Calls().empty());
  EXPECT_EQ(f.video.Log().Count("Show") + f.video.Log().Count("ShowWithResult"), 0);
}

TEST(AdsManagerRequests, OnlyTheVideoWithResultCallbackLogsItsCompletion) {
  const std::pair<VideoResult, int> results[] = {
      {VideoResult::kFinished, 1}, {VideoResult::kSkipped, 0}, {VideoResult::kFailed, 0}};
  // A new fixture for each result also clears the captured log, so the counts start from zero.
  for (auto [result, lines] : results) {
    AdsFixture f;
    AdsManager& m = f.Create();
    f.e.RunFrames(1);
    f.video.SetInitialized(true);
    f.video.SetReady(AdsManager::rewardVideoZoneId, true);
    m.ShowRewardedVideoAd(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial);
    // FinishShow returns true when the show carried a result callback; the plain show at the end
    // of this test makes it return false.
    ASSERT_TRUE(f.video.FinishShow(result));
    EXPECT_EQ(DebugLog::Count("Video completed. User rewarded  credits."), lines) << static_cast<int>(result);
    // This line belongs to the display network's reward event, so a finished video must not write
    // it.
    EXPECT_EQ(DebugLog::Count("HandleRewardedAdRewarded event received. Give Reward To User"), 0);
  }
  AdsFixture f;
  AdsManager& m = f.Create();
  f.e.RunFrames(1);
  f.video.SetInitialized(true);
  f.video.SetReady(AdsManager::rewardVideoZoneId, true);
  m.ShowRewardedVideoAd(RewardedAdnetwork::VideoAdRewarded);
  EXPECT_EQ(f.video.Log().Count("Show", AdsManager::rewardVideoZoneId), 1);
  EXPECT_FALSE(f.video.FinishShow(VideoResult::kFinished)) << "the plain show carries no result callback";
  EXPECT_FALSE(DebugLog::Contains("Video completed. User rewarded  credits."));
}

TEST(AdsManagerRequests, DisplayRewardedVideoFallBackLogsOnlyTheRewardLine) {
  AdsFixture f;
  AdsManager& m = f.Create();
  f.e.RunFrames(1);
  // Only the display ad is made ready, so the request falls through to it.
  f.display.SetLoaded(m.rewardBasedVideoAd, true);
  m.ShowRewardedVideoAd(RewardedAdnetwork::VideoAdRewardedOrAdmobRewardedVideoOrRewardedInterstitial);
  ASSERT_EQ(f.display.Log().Count("Show", AdsFixture::Id(m.rewardBasedVideoAd)), 1);
  f.display.FireRewarded(m.rewardBasedVideoAd);
  EXPECT_EQ(DebugLog::Count("HandleRewardedAdRewarded event received. Give Reward To User"), 1);
  EXPECT_FALSE(DebugLog::Contains("Video completed. User rewarded  credits."));
}

TEST(AdsManagerRequests, BannerOperationsReachTheBannerViewAndDestroyKeepsTheReference) {
  AdsFixture f;
  // The position has to be set before the first frame, in which the banner is created with it.
  AdsManager& m = f.Create([](AdsManager& a) { a.selectedBannerPosition = platform::AdPosition::kBottom; });
  f.e.RunFrames(1);
  const AdsManager::AdId banner = m.bannerAd;
  ASSERT_NE(banner, AdsManager::kNoAd);
  EXPECT_EQ(f.display.Describe(banner)->position, platform::AdPosition::kBottom);
  // Drops the calls from start-up, since the whole log is compared below, order included.
  f.display.Log().Clear();
  m.HideBanner();
  m.ShowBanner();
  m.ChangeBannerPosition(platform::AdPosition::kTopRight);
  m.DestroyBanner();
  const std::string id = AdsFixture::Id(banner);
  // The 3 after the id is how the log records kTopRight.
  EXPECT_EQ(f.display.Log().Calls(),
            (std::vector<platform::CallLog::Call>{
                {"Hide", id}, {"Show", id}, {"SetBannerPosition", id + ":3"}, {"Destroy", id}}));
  EXPECT_EQ(m.bannerAd, banner) << "the reference stays until start-up creates a new banner";
}

TEST(AdsManagerRequests, ALaterCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
  AdsFixture f;
  // The level brings its own manager with a different banner id, so any part it took in start-up
  // would show in the log.
  f.e.Catalogue().Add({"Level", nullptr, [](engine::Scene& s, const engine::ScenePayload&) {
                         s.CreateObject("LevelAds").AddComponent<AdsManager>().admobBannerId = "banner-2";
                       }});
  AdsManager& first = f.Create();
  EXPECT_EQ(AdsManager::Instance, &first);
  // Being in the carry-over scene is what keeps the first manager alive when another scene loads.
  EXPECT_EQ(&first.Object().GetScene(), &f.e.CarryOverScene());

  AdsManager& copy = f.Create();
  // The copy is only marked here; its object goes away once frames run, so the lookup by name
  // comes after them.
  EXPECT_TRUE(copy.Object().PendingDestroy());
  f.RunSeconds(2);
  EXPECT_EQ(f.e.Find("AdsManager"), &first.Object()) << "the copy is gone";
  EXPECT_EQ(f.display.Log().Count("CreateBanner"), 1) << "the copy took no part in start-up";

  ASSERT_TRUE(f.e.LoadSceneNow("Level"));
  f.RunSeconds(2);
  EXPECT_EQ(AdsManager::Instance, &first);
  EXPECT_EQ(f.e.Find("LevelAds"), nullptr);
  EXPECT_EQ(f.display.Log().Count("CreateBanner", "banner-2"), 0);
  // Neither the copy nor the level's manager is left, only the first.
  EXPECT_EQ(f.e.FindComponents<AdsManager>().size(), 1u);
}
