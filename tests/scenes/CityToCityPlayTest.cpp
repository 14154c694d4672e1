/*
 * Plays whole city-to-city journeys in a running engine and judges them by the panels shown, the
 * stored cash and progress, and the log. Each test builds the fixture, opens a journey and runs
 * frames until a panel appears or a time limit passes; those that check cash or progress write the
 * starting values to the store before Open. With autoplay the AutopilotDriver does the driving;
 * without it the bus is left standing, and the tests shorten the countdown or click buttons
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityToCityFixture.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/GameController.h"
#include "game/route/LevelTimerCash.h"
#include "game/route/MoveToBus.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"
#include "scenes/CityToCityScene.h"

namespace {

// The sanitizers run the longest journeys many times slower; there a few of them stand for all.
#if defined(__SANITIZE_ADDRESS__)
const std::vector<int> kPlayed = {1, 4, 7};
#else
const std::vector<int> kPlayed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
#endif

}  // namespace

// The autopilot plays each journey as a player would, in order: it halts at the stop, waits for the
// passengers to board and the overlay, presses DRIVE ON and halts at the station.
TEST(CityToCityPlay, TheAutopilotWinsEachJourneyForItsCash) {
  // One fixture serves all the journeys, so the cash adds up from one to the next and expectedCash
  // has to follow it.
  CityToCityFixture j(/*autoplay=*/true);
  j.store.WriteInt("Cash", 1000);
  int expectedCash = 1000;
  int progress = 0;
  for (int n : kPlayed) {
    SCOPED_TRACE("journey " + std::to_string(n));
    // Progress is set to n - 1 so that a win must raise it to n even where kPlayed skips numbers,
    // as from 4 to 7.
    j.store.WriteInt("newcitylevel", n - 1);
    j.Open(n);
    // Driver and numbers are looked up again after each Open, because they belong to the scene
    // loaded for this journey.
    auto* driver = j.engine.FindComponent<AutopilotDriver>();
    ASSERT_NE(driver, nullptr);
    const auto* numbers = j.engine.FindComponent<LevelTimerCash>();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(&numbers->Object(), j.engine.Find("Level" + std::to_string(n)));
    const float timer = numbers->Timer;
    bool sawOverlay = false, sawStopView = false;
    // The limit is the journey's own countdown plus 30 s: a countdown of 100 s allows 130 / 0.02 =
    // 6500 frames.
    ASSERT_TRUE(j.RunUntil(
        [&] {
          // The condition also acts as an observer. The overlay and the stop view come and go
          // during the drive, so each sighting is kept in a flag for the checks after the run.
          sawOverlay = sawOverlay || CityToCityFixture::Shown(j.Ui().modeSelectionPanel);
          if (auto* cam = j.engine.FindWithTag("BusCam"))
            sawStopView = sawStopView || cam->GetComponent<engine::Camera>()->Enabled();
          // A stuck driver ends the run at once instead of using up the limit; the assertion after
          // it then tells this end from a win.
          return CityToCityFixture::Shown(j.Ui().lvlCompletePanel) ||
                 driver->GetState() == AutopilotDriver::State::kStuck;
        },
        timer + 30.0))
        << driver->Report();
    ASSERT_NE(driver->GetState(), AutopilotDriver::State::kStuck) << driver->Report();
    EXPECT_TRUE(sawStopView) << "the boarding figures switched to the stop view";
    EXPECT_TRUE(sawOverlay) << "the overlay of the next leg opened after the stop";
    EXPECT_EQ(driver->Presses(), 1) << "DRIVE ON pressed once";
    EXPECT_FALSE(CityToCityFixture::Shown(j.Ui().lvlFailPanel));
    expectedCash += numbers->Cash;
    EXPECT_EQ(j.store.ReadInt("Cash"), expectedCash);
    // The label still shows the cash from before the reward, although the store already holds the
    // new sum: in the first journey it reads 1000.
    EXPECT_EQ(j.Ui().TotalCash->Value(), std::to_string(expectedCash - numbers->Cash))
        << "stored cash at the start";
    EXPECT_EQ(j.store.ReadInt("newcitylevel"), n);
    progress = n;
    // Fair: the autopilot leaves at least a fifth of the time, and a player feels the clock.
    const double left = j.Game().timer / timer;
    EXPECT_GT(left, 0.2) << "time left " << j.Game().timer << " of " << timer;
    EXPECT_LT(left, 0.6) << "time left " << j.Game().timer << " of " << timer;
    const engine::SceneObject* group = j.engine.Find("Level" + std::to_string(n));
    // The search covers inactive figures too, since those that have boarded are expected to be
    // switched off. Figures under another level's group took no part in this journey and are
    // skipped.
    for (MoveToBus* figure : j.engine.FindComponents<MoveToBus>(/*includeInactive=*/true)) {
      if (figure->Object().Parent() != group) continue;
      EXPECT_FALSE(figure->Object().ActiveSelf()) << figure->Object().Name() << " was left behind";
    }
  }
  EXPECT_EQ(progress, kPlayed.back());
}

TEST(CityToCityPlay, ABusLeftStandingRunsOutOfTimeToTheFailPanelOnce) {
  CityToCityFixture j(/*autoplay=*/false);
  j.store.WriteInt("Cash", 500);
  j.store.WriteInt("newcitylevel", 0);
  j.Open(1);
  // Set after Open, so that it replaces the countdown the journey began with and the offer comes
  // within the 10 s limit below.
  j.Game().timer = 5.0f;
  ASSERT_TRUE(j.RunUntil([&] { return CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel); }, 10.0));
  ASSERT_TRUE(j.RunUntil([&] { return CityToCityFixture::Shown(j.Ui().lvlFailPanel); }, 10.0));
  EXPECT_FALSE(CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel));
  // Another 2 s of frames give a repeated failure the chance to show up in the log count.
  j.engine.RunFrames(100, CityToCityFixture::kFrame);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
  EXPECT_FALSE(j.Game().carManager->ControlEnabled());
  EXPECT_EQ(j.store.ReadInt("Cash"), 500);
  EXPECT_EQ(j.store.ReadInt("newcitylevel"), 0);
  EXPECT_FALSE(CityToCityFixture::Shown(j.Ui().lvlCompletePanel));

  // RESTART from the fail panel plays the same journey again from the start.
  engine::SceneObject* restart = j.Ui().lvlFailPanel->FindDescendant("RestartButton");
  ASSERT_NE(restart, nullptr);
  ASSERT_TRUE(restart->GetComponent<engine::Button>()->Click());
  // Game() reads GameController::instance at each call, so the checks below see the controller
  // that is current after the restart, not a kept reference.
  j.engine.RunFrames(2, CityToCityFixture::kFrame);
  EXPECT_TRUE(j.engine.Find("Level1")->ActiveSelf());
  EXPECT_FALSE(j.Game().Outcome().Failed());
  // Above 100 s the countdown must have been set afresh, as this run had been cut to 5 s.
  EXPECT_GT(j.Game().timer, 100.0f);
}

TEST(CityToCityPlay, NoThanksOnTheTimeOutOfferFailsTheJourneyAtOnceAndOnlyOnce) {
  CityToCityFixture j(/*autoplay=*/false);
  j.store.WriteInt("Cash", 500);
  j.store.WriteInt("newcitylevel", 0);
  j.Open(1);
  j.Game().timer = 2.0f;
  ASSERT_TRUE(j.RunUntil([&] { return CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel); }, 5.0));
  // The offer stays open for 0.2 s before the click, so the refusal comes while its bar is still
  // draining.
  j.engine.RunFrames(10, CityToCityFixture::kFrame);
  engine::SceneObject* refuse = j.Game().NewFailedRewardedPanel->FindDescendant("NoThanksButton");
  ASSERT_NE(refuse, nullptr);
  ASSERT_TRUE(refuse->GetComponent<engine::Button>()->Click());
  // Three frames are 0.06 s, too short for the fail panel to have come from the bar running out.
  j.engine.RunFrames(3, CityToCityFixture::kFrame);
  EXPECT_TRUE(CityToCityFixture::Shown(j.Ui().lvlFailPanel)) << "no wait for the bar to drain";
  EXPECT_FALSE(CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel));
  const float timer = j.Game().timer;
  j.engine.RunFrames(300, CityToCityFixture::kFrame);
  EXPECT_FALSE(CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel)) << "the offer does not come back";
  // Exact equality is meant: over the 6 s just run the timer must be neither raised nor counted
  // down.
  EXPECT_EQ(j.Game().timer, timer) << "no time given after refusing";
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
  EXPECT_EQ(j.store.ReadInt("Cash"), 500);
  EXPECT_EQ(j.store.ReadInt("newcitylevel"), 0);
}

TEST(CityToCityPlay, AJourneyLeftOutOfTheFileOpensNothingAndSaysSo) {
  CityToCityFixture j(/*autoplay=*/false);
  // Number 11 is one past the ten journeys in the file, so no level group matches it.
  j.Open(11);
  EXPECT_EQ(engine::DebugLog::Count("CityToCityLevels: no level group for city-to-city level 11 (the scene "
                                    "has 10); no level is active"),
            1);
  EXPECT_EQ(j.engine.FindComponent<LevelTimerCash>(), nullptr);
  EXPECT_EQ(
      engine::DebugLog::Count("GameController: no active level configuration (LevelTimerCash); the journey "
                              "cannot be played and its countdown does not start"),
      1);
  // Ten seconds without a countdown: a journey that never started must not be taken for one whose
  // time is up.
  j.engine.RunFrames(500, CityToCityFixture::kFrame);
  EXPECT_FALSE(CityToCityFixture::Shown(j.Game().NewFailedRewardedPanel)) << "not reported as timed out";
  EXPECT_FALSE(CityToCityFixture::Shown(j.Ui().lvlFailPanel));
  EXPECT_FALSE(j.Game().carManager->ControlEnabled());
}
