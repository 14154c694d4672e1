#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NewCityLevelFixture.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelHints.h"
#include "game/hud/StopCue.h"

namespace {

// Plays level n with the autopilot until its complete panel; the hints shown, in order.
std::vector<int> HintsOfARun(NewCityLevelFixture& f, int n, bool dismissEach = false) {
  f.Open(n);
  auto* hints = f.engine.FindComponent<LevelHints>();
  EXPECT_NE(hints, nullptr);
  std::vector<int> shown;
  const int frames = static_cast<int>(300.0 / NewCityLevelFixture::kFrame);
  for (int i = 0; i < frames && !f.Shown(f.Ui().lvlCompletePanel); ++i) {
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    if (hints == nullptr) continue;
    const int now = hints->Showing();
    if (now >= 0 && (shown.empty() || shown.back() != now)) {
      shown.push_back(now);
      EXPECT_TRUE(f.Shown(hints->card));
      EXPECT_EQ(hints->hintText->Value(), LevelHints::TextOf(static_cast<LevelHints::Hint>(now)));
      if (dismissEach) {
        EXPECT_TRUE(f.Click("LevelHints", "HintOkButton"));
        EXPECT_FALSE(f.Shown(hints->card)) << "OK puts the hint away";
        EXPECT_EQ(hints->Showing(), -1);
      }
    }
  }
  EXPECT_TRUE(f.Shown(f.Ui().lvlCompletePanel));
  return shown;
}

}  // namespace

// Level 1 shows each hint once, in the order the moments come, and the store remembers them:
// the next run of level 1 shows none.
TEST(LevelHints, TheFirstLevelShowsEachHintOnceAtItsMomentAndRemembersThem) {
  NewCityLevelFixture f(/*autoplay=*/true);
  EXPECT_EQ(HintsOfARun(f, 1, /*dismissEach=*/true), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f.store.ReadInt(LevelHints::kStoreKey), 0b1111);
  EXPECT_TRUE(HintsOfARun(f, 1).empty()) << "seen hints do not come back";
}

TEST(LevelHints, OtherLevelsShowNoneAndAHintLeftAloneGoesAway) {
  NewCityLevelFixture f(/*autoplay=*/true);
  EXPECT_TRUE(HintsOfARun(f, 2).empty());
  EXPECT_EQ(f.store.ReadInt(LevelHints::kStoreKey), 0);

  // Nobody driving, the bus stands at its start: no hint stays up for good. The first goes after
  // its time (or for the next, "slow down", when the stop is near), and that one after its own.
  NewCityLevelFixture g(/*autoplay=*/false);
  g.Open(1);
  auto* hints = g.engine.FindComponent<LevelHints>();
  ASSERT_NE(hints, nullptr);
  g.Seconds(1.2);
  ASSERT_EQ(hints->Showing(), 0);
  g.Seconds(LevelHints::kShowSeconds + 0.5);
  EXPECT_NE(hints->Showing(), 0);
  g.Seconds(LevelHints::kShowSeconds + 0.5);
  EXPECT_EQ(hints->Showing(), -1);
  EXPECT_FALSE(g.Shown(hints->card));
}

// The pause panel hides the card (its OK would take taps meant for the panel) and it comes back on
// resume; so does the time-out offer; a player by touch is told of the on-screen pedals, not of keys.
TEST(LevelHints, ThePausePanelHidesTheCardAndAPlayerByTouchIsToldOfThePedals) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "by touch" : "by keys");
    NewCityLevelFixture f(/*autoplay=*/false);
    f.engine.Device().SetTouchFirst(touch);
    f.Open(1);
    auto* hints = f.engine.FindComponent<LevelHints>();
    ASSERT_NE(hints, nullptr);
    f.Seconds(1.2);
    ASSERT_EQ(hints->Showing(), 0);
    EXPECT_EQ(hints->hintText->Value(),
              touch ? "Hold GAS to drive: follow the green arrow" : "W drives: follow the green arrow");
    ASSERT_TRUE(f.Click("GamePlayPanel", "PauseButton"));
    f.engine.RunFrames(3, NewCityLevelFixture::kFrame);
    EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
    EXPECT_FALSE(f.Shown(hints->card));
    EXPECT_EQ(hints->Showing(), 0) << "still to be read after the pause";
    ASSERT_TRUE(f.Click("PauseMenuPanel", "ResumeButton"));
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    EXPECT_TRUE(f.Shown(hints->card));
    f.Bus().timer = 0.1f;
    f.Seconds(0.5);
    ASSERT_TRUE(f.Shown(f.Bus().FailedRewardedPanel));
    EXPECT_FALSE(f.Shown(hints->card)) << "the time-out offer covers the level";
  }
  EXPECT_EQ(std::string(LevelHints::TextOf(LevelHints::Hint::kSlowDown, true)),
            "Bus stop ahead: hold BRAKE, slow down");
}

// Left alone, the halt hint is up while the bus pulls into the bay and goes as soon as the halt is
// taken: it does not stay over the stop's own "HALTED" line for the rest of its time.
TEST(LevelHints, TheHaltHintGoesOnceTheBusHasHalted) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.Open(1);
  auto* hints = f.engine.FindComponent<LevelHints>();
  ASSERT_NE(hints, nullptr);
  const int halt = static_cast<int>(LevelHints::Hint::kHaltInBay);
  bool haltShown = false;
  int haltedFrames = 0;
  for (int i = 0; i < static_cast<int>(120.0 / NewCityLevelFixture::kFrame) && haltedFrames < 50; ++i) {
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    haltShown = haltShown || hints->Showing() == halt;
    const auto* cue = f.engine.FindComponent<StopCue>();
    if (cue == nullptr || cue->GetState() != StopCue::State::kHalted) continue;
    // The hints read the cue before it has seen the halt in the frame of the halt itself.
    if (++haltedFrames > 1) {
      EXPECT_NE(hints->Showing(), halt) << "halted for " << haltedFrames << " frames";
    }
  }
  EXPECT_TRUE(haltShown);
  EXPECT_EQ(haltedFrames, 50) << "the autopilot halts at the stop";
}
