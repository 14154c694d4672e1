/*
 * Plays the within-city scene frame by frame and checks what the player sees when a run does not
 * go smoothly: time-out, the rewarded offer, pause, restart, a level number with no group, a
 * collision. Tests build a fixture, open a level by number, then alternate between running
 * simulated time and reading panels, countdown, ad log and store. Settings, progress and the
 * chosen bus are put in place before Open, so the scene finds them when it is set up. Time is
 * counted in fixed steps, which lets a test look just before and just after a moment.
 */
#include <gtest/gtest.h>

#include "NewCityLevelFixture.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/hazards/CrashManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/WithInCity.h"

namespace {

// Level 1 with nobody driving, its countdown taken down to its last 10 s (the full countdowns are
// played in NewCityLevelPlay): the bus stands at its spawn point until the time is out.
struct Standing : NewCityLevelFixture {
  // Progress is stored as 9 although level 1 is opened, because Milestones counts only the events
  // named for number 9. It has to be written before Open, as opening the level already sends the
  // start event.
  Standing() : NewCityLevelFixture(/*autoplay=*/false) {
    store.WriteInt("newwithincitylevel", 9);
    Open(1);
    // Opening the level sets its full countdown, so the cut to 10 s comes after it; the start time
    // is read last so that Elapsed measures from the cut.
    Bus().timer = 10.0f;
    start = engine.Clock().GameTime();
  }
  // Gives up after 20 s of frames, twice the shortened countdown, and then returns false; callers
  // assert on it because their later steps need the offer on screen.
  bool RunToOffer() {
    return engine.RunUntil([&] { return Shown(Bus().FailedRewardedPanel); }, static_cast<int>(20.0f / kFrame),
                           kFrame);
  }
  double Elapsed() const { return engine.Clock().GameTime() - start; }
  double start = 0.0;
};

}  // namespace

TEST(NewCityLevelPanels, CountdownRunsOutToTheOfferThenTheFailPanel) {
  Standing f;
  EXPECT_EQ(f.Milestones("StartLevel "), 1);
  ASSERT_TRUE(f.RunToOffer());
  EXPECT_NEAR(f.Elapsed(), 10.0, 0.1);
  EXPECT_EQ(f.Ui().timerMinText->Value(), "00");
  EXPECT_EQ(f.Ui().timerSecText->Value(), "00");
  EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));

  // The offer's bar empties in 5 s; then the fail panel, once.
  f.Seconds(4.8);
  EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  // The two looks, 4.8 s and 5.2 s after the offer appeared, bracket the 5 s drain, so a panel
  // that came early or clearly late would be caught.
  f.Seconds(0.4);
  EXPECT_TRUE(f.Shown(f.Ui().lvlFailPanel));
  EXPECT_EQ(f.Ui().failReasonText->Value(), CityUIManager::kTimeOutLine);
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel));
  EXPECT_FALSE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_EQ(f.engine.Device().ListenerVolume(), 0.0f);
  EXPECT_EQ(f.Milestones("FailedLevel "), 1);
  EXPECT_FALSE(f.Bus().busManager->ControlEnabled()) << "a failed level takes control away";
  // Two more seconds on the fail panel give a repeated failure time to show up as a second event.
  f.Seconds(2);
  EXPECT_EQ(f.Milestones("FailedLevel "), 1) << "once per failure";
  EXPECT_EQ(f.Interstitials(), 0) << "failing asks for no ad";
  EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 9);
}

TEST(NewCityLevelPanels, WatchingTheVideoGivesTwoHundredSecondsOnceThenTheLevelFails) {
  Standing f;
  ASSERT_TRUE(f.RunToOffer());
  f.Seconds(1.0);
  ASSERT_TRUE(f.Click("FailedRewardedPanel", "WatchVideoButton"));
  EXPECT_EQ(f.video.Log().Count("ShowWithResult", AdsManager::rewardVideoZoneId), 1);
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel));
  EXPECT_NEAR(f.Bus().timer, 200.0f, 0.1f);
  // One of the bar's 5 s had passed before the click, so 4/5 = 0.8 is left; the bar keeps this
  // value for the second time-out instead of filling again.
  const float barLeft = f.Bus().filledImage->FillAmount();
  EXPECT_NEAR(barLeft, 0.8f, 0.02f);

  // The second time-out opens no offer: the rest of the bar (0.8 of 5 s) drains, then it fails.
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.Shown(f.Ui().lvlFailPanel); },
                                static_cast<int>(210.0f / NewCityLevelFixture::kFrame),
                                NewCityLevelFixture::kFrame));
  // 10 s of countdown and 1 s of offer make 11, then come the 200 s granted and 0.8 * 5 = 4 s of
  // bar: 215 s in all.
  EXPECT_NEAR(f.Elapsed(), 11.0 + 200.0 + 4.0, 0.3);
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel));
}

TEST(NewCityLevelPanels, NoThanksOnTheOfferFailsTheLevelAtOnceAndOnlyOnce) {
  Standing f;
  ASSERT_TRUE(f.RunToOffer());
  f.Seconds(0.5);
  ASSERT_TRUE(f.Click("FailedRewardedPanel", "NoThanksButton"));
  // Two frames are 0.04 s, while about 4.5 s of the bar remain, so only the button can have
  // brought the fail panel.
  f.Seconds(2 * NewCityLevelFixture::kFrame);
  EXPECT_TRUE(f.Shown(f.Ui().lvlFailPanel)) << "no wait for the bar to drain";
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel));
  EXPECT_EQ(f.video.Log().Count("ShowWithResult", AdsManager::rewardVideoZoneId), 0);
  const float timer = f.Bus().timer;
  // Five seconds is as long as a full bar, enough for a returning offer or a running countdown to
  // show.
  f.Seconds(5.0);
  EXPECT_TRUE(f.Shown(f.Ui().lvlFailPanel));
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel)) << "the offer does not come back";
  EXPECT_EQ(f.Bus().timer, timer) << "no time given after refusing";
  EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 9);
}

TEST(NewCityLevelPanels, PauseSlowsTheCountdownAndTheStopDelaysAThousandfold) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.store.WriteInt("Music", 1);
  f.store.WriteInt("Sound", 1);
  f.Open(1);
  engine::AudioSource* music = f.Ui().audioSourceForMusic;
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Volume(), 0.5f);
  f.Seconds(1.0);

  // Paused while driving: a real minute costs 0.06 s of countdown.
  const float before = f.Bus().timer;
  ASSERT_TRUE(f.Click("GamePlayPanel", "PauseButton"));
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
  EXPECT_FALSE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_EQ(f.engine.TimeScale(), CityUIManager::kPausedTimeScale);
  EXPECT_EQ(f.engine.Device().ListenerVolume(), 0.0f);
  EXPECT_EQ(music->Volume(), 1.0f);
  EXPECT_EQ(f.Interstitials(), 1);
  // 240 frames of 0.25 s make the minute, where kFrame would need 3000. At a thousandth of normal
  // speed the 60 s shrink to 0.06 s of game time.
  f.engine.RunFrames(240, 0.25f);
  EXPECT_NEAR(before - f.Bus().timer, 0.06f, 0.005f);
  ASSERT_TRUE(f.Click("PauseMenuPanel", "ResumeButton"));
  EXPECT_EQ(f.engine.TimeScale(), 1.0f);
  EXPECT_TRUE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_FALSE(f.Shown(f.Ui().pauseMenuPanel));
  EXPECT_EQ(f.engine.Device().ListenerVolume(), 1.0f);
  EXPECT_EQ(music->Volume(), 0.5f);

  // Paused in the frame of the stop halt: the fade-in due 2.5 s later (which holds the countdown
  // and shows "continue", pressed at once by the driver) has not come after 1000 s.
  ASSERT_TRUE(f.engine.RunUntil([] { return BusManager::isParked; }, 5000, NewCityLevelFixture::kFrame));
  ASSERT_TRUE(f.Click("GamePlayPanel", "PauseButton"));
  // 4000 frames of 0.25 s are 1000 s on the clock but only about 1 s of scaled time, less than the
  // 2.5 s the fade-in waits for.
  f.engine.RunFrames(4000, 0.25f);
  EXPECT_TRUE(f.Bus().timeStart);
  EXPECT_EQ(f.Driver()->Presses(), 0);
  ASSERT_TRUE(f.Click("PauseMenuPanel", "ResumeButton"));
  // The pause used up about 1 s of the 2.5 s delay, leaving 1.5 s: after 1.3 s the countdown still
  // runs, after 1.6 s it is held and the driver has pressed once.
  f.Seconds(1.3);
  EXPECT_TRUE(f.Bus().timeStart);
  f.Seconds(0.3);
  EXPECT_FALSE(f.Bus().timeStart);
  EXPECT_EQ(f.Driver()->Presses(), 1);
}

TEST(NewCityLevelPanels, RestartReloadsTheSameLevelWithTheChosenBus) {
  NewCityLevelFixture f(/*autoplay=*/false);
  // The choice is a static, so it outlives the reload; index 2 is the DoubleDecker expected below.
  StoreManager::selectedBus = 2;
  f.Open(3);
  f.Seconds(2.0);
  ASSERT_TRUE(f.Click("GamePlayPanel", "PauseButton"));
  ASSERT_TRUE(f.Click("PauseMenuPanel", "RestartButton"));
  // Open clears the ad log but the restart button does not go through Open, so both requests are
  // still counted.
  EXPECT_EQ(f.Interstitials(), 2) << "pause and restart";
  EXPECT_EQ(f.engine.TimeScale(), CityUIManager::kPausedTimeScale) << "until the reloaded set-up runs";
  // The reload happens in this frame. Ui(), Bus() and Find() look their objects up again on each
  // call, so the checks below reach the new scene; a reference kept from before would not.
  f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
  EXPECT_FALSE(f.Shown(f.Ui().pauseMenuPanel));
  EXPECT_TRUE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_EQ(f.engine.TimeScale(), 1.0f);
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 3);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(f.Shown(&f.Find("Level" + std::to_string(n))), n == 3) << n;
  EXPECT_FALSE(f.Shown(&f.Find("CityBus")));
  EXPECT_FALSE(f.Shown(&f.Find("CoachBus")));
  ASSERT_TRUE(f.Shown(&f.Find("DoubleDecker")));
  const engine::Vec3 spawn = f.Find("Level3").FindChild("SpawnPoint")->Position();
  EXPECT_LT((f.Find("DoubleDecker").Position() - spawn).Length(), 0.5f);
  EXPECT_NEAR(f.Bus().timer, f.Find("Level3").GetComponent<WithInCity>()->Timer, 0.05f)
      << "a fresh countdown";
  EXPECT_EQ(f.Ui().cashText->Value(), "150");
  EXPECT_EQ(f.Ui().noOfPassengerPickedText->Value(), "7");
}

TEST(NewCityLevelPanels, ALevelNumberWithoutAGroupActivatesNothingAndSaysSo) {
  // 0 and 11 lie just outside the valid range 1 to 10, and -1 covers a negative number.
  for (int level : {0, 11, -1}) {
    NewCityLevelFixture f(/*autoplay=*/true);
    f.Open(level);
    f.Seconds(1.0);
    const std::string line = "WithInCityLevels: no level group for within-city level " +
                             std::to_string(level) + " (the scene has 10); no level is active";
    EXPECT_EQ(engine::DebugLog::Count(line), 1) << level;
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(f.Shown(&f.Find("Level" + std::to_string(n)))) << level;
    // Autoplay is on, yet without an active level no driver is created.
    EXPECT_EQ(f.Driver(), nullptr);
  }
}

TEST(NewCityLevelPanels, RunningIntoSomethingCostsTenAndTheDisplayFollows) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  // A bollard 15 m ahead of the spawn point; the bus drives into it.
  engine::SceneObject& bollard = f.engine.ActiveScene().CreateObject("Bollard");
  const engine::SceneObject& spawn = *f.Find("Level1").FindChild("SpawnPoint");
  // The lift of 0.75 m is half the box's height of 1.5 m, which stands it on the ground at the
  // spawn point's level.
  bollard.SetPosition(spawn.Position() + spawn.Forward() * 15.0f + engine::Vec3{0, 0.75f, 0});
  bollard.AddComponent<engine::BoxCollider>(engine::Vec3{1.0f, 1.5f, 1.0f});
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  car->Input().throttle = 0.5f;
  // Stops in the frame that counts the first crash, so the throttle can be cut before a second one
  // is charged. The limit of 1000 frames is 20 s.
  ASSERT_TRUE(
      f.engine.RunUntil([] { return CrashManager::crashes < 20; }, 1000, NewCityLevelFixture::kFrame));
  car->Input().throttle = 0.0f;
  // One crash takes the count from 20 to 19, the cash from 150 to 140 and the mood bar to 19/20 =
  // 0.95.
  EXPECT_EQ(CrashManager::crashes, 19);
  EXPECT_EQ(DropPassengers::cashRecived, 140);
  EXPECT_EQ(f.Ui().cashText->Value(), "140");
  EXPECT_NEAR(f.Ui().moodBar->FillAmount(), 0.95f, 1e-5f);
  EXPECT_EQ(f.Ui().moodIamge->Picture(), f.Ui().happyMood);
  EXPECT_EQ(f.Ui().cashMinusAnim->LastPlayed(), "CashMinusAnim");
}
