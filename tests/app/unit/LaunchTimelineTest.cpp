/*
 * Marks at fixed clock times, so no real waiting, must give exact summary lines in whole
 * milliseconds.
 */
#include <gtest/gtest.h>

#include "app/LaunchTimeline.h"

using app::LaunchTimeline;
using std::chrono::milliseconds;

TEST(LaunchTimeline, EachStepIsTheTimeSinceThePreviousMarkAndTheTotalRunsToTheLast) {
  // A start other than zero shows that times count from it: 103 - 85 = 18 and 301 - 103 = 198.
  const auto t0 = LaunchTimeline::Clock::time_point{} + milliseconds(1000);
  LaunchTimeline launch(t0);
  launch.Mark("window", t0 + milliseconds(85));
  launch.Mark("renderer", t0 + milliseconds(103));
  launch.Mark("first frame", t0 + milliseconds(301));
  EXPECT_EQ(launch.Summary(),
            "Launch to the first playable frame: 301 ms (window 85, renderer 18, first frame 198)");
}

TEST(LaunchTimeline, MarksAfterTheSummaryAreIgnored) {
  const auto t0 = LaunchTimeline::Clock::time_point{};
  LaunchTimeline launch(t0);
  launch.Mark("window", t0 + milliseconds(40));
  // The first Summary closes the timeline, so the mark at 900 changes nothing.
  const std::string first = launch.Summary();
  launch.Mark("later", t0 + milliseconds(900));
  EXPECT_EQ(launch.Summary(), first);
  EXPECT_EQ(first, "Launch to the first playable frame: 40 ms (window 40)");
}
