#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "NewCityLevelFixture.h"
#include "engine/ui/Text.h"
#include "game/hazards/CrashManager.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/route/DropPassengers.h"
#include "scenes/WithinCityLevelData.h"

namespace {

// Under the sanitizers the city's physics is slow: play a short, a middle and the longest level.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllLevels = false;
#else
constexpr bool kAllLevels = true;
#endif

const WithinCityLevelData& Levels() {
  return NewCityLevelFixture::GameLevels();
}

}  // namespace

// Each level played by the autopilot, frame by frame, as a player would: drive, halt in the right
// bay, press "continue" after each exchange, and reach the finish; then "next".
TEST(NewCityLevelPlay, AutopilotCompletesEveryLevelInFairTimeAndIsPaidExactly) {
  ASSERT_EQ(Levels().levels.size(), 10u);
  for (const auto& level : Levels().levels) {
    const int n = level.number;
    if (!kAllLevels && n != 1 && n != 6 && n != 10) continue;
    SCOPED_TRACE("level " + std::to_string(n));
    NewCityLevelFixture f(/*autoplay=*/true);
    const int startCash = 1000;
    f.store.WriteInt("Cash", startCash);
    f.store.WriteInt("newwithincitylevel", n - 1);
    f.Open(n);
    ASSERT_NE(f.Driver(), nullptr);
    EXPECT_TRUE(f.Shown(f.engine.Find("Level" + std::to_string(n))));
    EXPECT_EQ(f.Bus().timer, level.Timer);

    const int maxFrames = static_cast<int>(level.Timer / NewCityLevelFixture::kFrame);
    const bool completed = f.engine.RunUntil(
        [&] {
          return f.Shown(f.Ui().lvlCompletePanel) || f.Shown(f.Ui().lvlFailPanel) ||
                 f.Driver()->GetState() == AutopilotDriver::State::kStuck;
        },
        maxFrames, NewCityLevelFixture::kFrame);
    ASSERT_TRUE(completed && f.Shown(f.Ui().lvlCompletePanel)) << f.Driver()->Report();

    const int stopCash = std::accumulate(level.stops.begin(), level.stops.end(), 0,
                                         [](int sum, const auto& s) { return sum + s.cash; });
    const int crashes = 20 - CrashManager::crashes;
    ASSERT_LE(crashes, 15) << "beyond 15 crashes the running cash is 0 and crashes cost nothing";
    EXPECT_EQ(f.store.ReadInt("Cash"), startCash + 150 + stopCash - 10 * crashes);
    EXPECT_EQ(f.Ui().finalCashText->Value(), f.Ui().cashText->Value());
    EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), n);
    EXPECT_NE(f.store.TransactionOf("Cash"), 0);
    EXPECT_EQ(f.store.TransactionOf("Cash"), f.store.TransactionOf("newwithincitylevel"))
        << "the level's cash and progress are saved as one transaction";
    EXPECT_EQ(f.Driver()->Presses(), level.busStopsInLevel);
    // One interstitial per "continue"; nothing at the complete panel.
    EXPECT_EQ(f.Interstitials(), level.busStopsInLevel);
    EXPECT_EQ(f.Milestones("StartLevel "), n == 10 ? 1 : 0);
    EXPECT_EQ(f.Milestones("CompletedLevel "), n == 9 ? 1 : 0);
    EXPECT_EQ(f.engine.Device().ListenerVolume(), 0.0f);

    const float left = f.Bus().timer;
    std::printf(
        "level %2d: countdown %5.0f s, autopilot %6.1f s to the finish halt, %5.1f s left (%4.1f %%), %d "
        "crashes\n",
        n, level.Timer, f.Driver()->DrivingSeconds(), left, 100.0f * left / level.Timer, crashes);
    // A fair clock: the autopilot, quicker than a person, keeps 20 % to 60 % of it.
    EXPECT_GE(left, 0.2f * level.Timer) << "the countdown leaves too little time";
    EXPECT_LE(left, 0.6f * level.Timer) << "the countdown is so loose a player never feels it";

    // "next": loading panel, an interstitial, and 3 s later the move on (the scenes it asks for are
    // not in this catalogue, so the load only writes its line).
    ASSERT_TRUE(f.Click("LevelCompletePanel", "NextButton"));
    EXPECT_TRUE(f.Shown(f.Ui().loadingPanel));
    EXPECT_EQ(f.Interstitials(), level.busStopsInLevel + 1);
    f.Seconds(2.9);
    EXPECT_EQ(CityLevels::WithinCityLoadLevel, n);
    f.Seconds(0.2);
    const char* target = n == 10 ? "MainMenu" : "LevelSelection";
    EXPECT_TRUE(engine::DebugLog::Contains(std::string("Scene \"") + target +
                                           "\" is not in the scene catalogue; nothing was loaded"));
    EXPECT_EQ(CityLevels::WithinCityLoadLevel, n == 10 ? 10 : n + 1);
    EXPECT_EQ(WithInCityLevels::withInCityBol, n != 10);
    EXPECT_EQ(f.engine.ActiveScene().Name(), "NewCityLevel");
  }
}
