/*
 * Feeds frame times in milliseconds to a readout and checks its average, worst and text line,
 * empty and full.
 */
#include <gtest/gtest.h>

#include "app/demo/FrameTimeReadout.h"

using app::FrameTimeReadout;

TEST(FrameTimeReadout, AveragesTheLatestWindowAndFormatsTheLine) {
  FrameTimeReadout r;
  EXPECT_EQ(r.AverageMs(), 0.0);
  EXPECT_EQ(r.Text(), "0.0 ms (0 fps), worst 0.0 ms");
  r.Add(100.0);  // one slow frame, later pushed out of the window
  for (int i = 0; i < FrameTimeReadout::kWindow - 1; ++i) r.Add(20.0);
  EXPECT_EQ(r.Count(), FrameTimeReadout::kWindow);
  EXPECT_DOUBLE_EQ(r.WorstMs(), 100.0);
  // Pushes the 100 out; 1000 / 20 then gives the 50 fps.
  r.Add(20.0);
  EXPECT_DOUBLE_EQ(r.AverageMs(), 20.0);
  EXPECT_DOUBLE_EQ(r.WorstMs(), 20.0);
  EXPECT_EQ(r.Text(), "20.0 ms (50 fps), worst 20.0 ms");
}
