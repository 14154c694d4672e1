#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/LevelEnd.h"

namespace {

using State = LevelEnd::State;

// Applies a sequence of operations ('B' BeginFinish, 'W' Win, 'F' Fail) and records which ones
// took effect.
std::string Apply(LevelEnd& end, const std::string& ops) {
  std::string took;
  for (char op : ops) {
    const bool ok = op == 'B' ? end.BeginFinish() : op == 'W' ? end.Win() : end.Fail();
    took += ok ? '1' : '0';
  }
  return took;
}

}  // namespace

TEST(LevelEnd, ALevelEndsExactlyOnceWhateverArrivesAfterwards) {
  struct Case {
    const char* ops;
    const char* took;
    State last;
  };
  const Case cases[] = {
      {"BW", "11", State::kWon},        // finish halt, then the completion
      {"W", "1", State::kWon},          // a level without a finish sequence
      {"F", "1", State::kFailed},       // time out
      {"BF", "10", State::kFinishing},  // a time-out after the finish halt cannot fail it
      {"BFW", "101", State::kWon},
      {"BB", "10", State::kFinishing},  // the finish is taken once
      {"FW", "10", State::kFailed},     // driving onto the finish after failing wins nothing
      {"FB", "10", State::kFailed},
      {"FF", "10", State::kFailed},  // the fail panel is asked for once per failure
      {"WF", "10", State::kWon},
      {"WW", "10", State::kWon},  // cash is credited once
      {"WB", "10", State::kWon},
  };
  for (const Case& c : cases) {
    LevelEnd end;
    EXPECT_EQ(Apply(end, c.ops), c.took) << c.ops;
    EXPECT_EQ(end.Current(), c.last) << c.ops;
  }
}

TEST(LevelEnd, QueriesFollowTheStateAndResetStartsAgain) {
  LevelEnd end;
  EXPECT_TRUE(end.Playing());
  EXPECT_FALSE(end.Ended());
  ASSERT_TRUE(end.BeginFinish());
  EXPECT_FALSE(end.Playing());
  EXPECT_FALSE(end.Ended());
  ASSERT_TRUE(end.Win());
  EXPECT_TRUE(end.Ended());
  EXPECT_TRUE(end.Won());
  EXPECT_FALSE(end.Failed());
  end.Reset();
  EXPECT_TRUE(end.Playing());
  ASSERT_TRUE(end.Fail());
  EXPECT_TRUE(end.Failed());
  EXPECT_TRUE(end.Ended());
  EXPECT_FALSE(end.Won());
}
