#include <gtest/gtest.h>

#include <climits>

#include "engine/core/DebugLog.h"
#include "game/state/StoredProgress.h"
#include "platform/MemoryPreferenceStore.h"

TEST(StoredProgress, GrowsByOneOnlyForTheFirstUncompletedLevel) {
  struct Case {
    const char* key;
    int stored;
    int completed;
    int after;
    bool wrote;
  };
  const Case cases[] = {
      {StoredProgress::kWithinCity, 2, 3, 3, true},      // the next level
      {StoredProgress::kWithinCity, 3, 2, 3, false},     // replaying an earlier level changes nothing
      {StoredProgress::kWithinCity, 9, 10, 10, true},    // the last within-city level
      {StoredProgress::kWithinCity, 0, 1, 1, true},      // fresh installation
      {StoredProgress::kWithinCity, 0, 5, 0, false},     // skipping ahead is not progress
      {StoredProgress::kWithinCity, 10, 11, 10, false},  // past the last level of the set
      {StoredProgress::kParking, 19, 20, 20, true},      // the last parking level
      {StoredProgress::kCityToCity, 9, 10, 10, true},
  };
  for (const auto& c : cases) {
    platform::MemoryPreferenceStore store;
    store.WriteInt(c.key, c.stored);
    EXPECT_EQ(StoredProgress::Advance(store, c.key, c.completed), c.wrote);
    EXPECT_EQ(store.ReadInt(c.key), c.after) << c.key << " " << c.stored << " then " << c.completed;
  }
}

TEST(StoredProgress, PurchasesNeedEnoughCashAndCreditsAdd) {
  platform::MemoryPreferenceStore store;
  EXPECT_EQ(StoredProgress::Credit(store, 150), 150);
  EXPECT_FALSE(StoredProgress::Spend(store, 151));
  EXPECT_EQ(store.ReadInt("Cash"), 150);
  EXPECT_TRUE(StoredProgress::Spend(store, 150));
  EXPECT_EQ(store.ReadInt("Cash"), 0);
  EXPECT_FALSE(StoredProgress::Spend(store, -5)) << "a negative price would add cash";
  EXPECT_EQ(store.ReadInt("Cash"), 0);
  EXPECT_TRUE(StoredProgress::IsOpen(store, StoredProgress::kParking, 1));
  EXPECT_FALSE(StoredProgress::IsOpen(store, StoredProgress::kParking, 2));
}

// Values a hand-edited or foreign store may hold: used as the nearest end of their range, with one
// log line, never overflowing, and left in the store untouched until the game writes a new value.
TEST(StoredProgress, OutOfRangeValuesAreClampedAndSumsSaturate) {
  struct Case {
    const char* what;
    const char* key;
    int stored;
    int read;
  };
  const Case cases[] = {
      {"cash at the top", StoredProgress::kCash, INT_MAX, INT_MAX},
      {"negative cash", StoredProgress::kCash, -40, 0},
      {"progress past the set", StoredProgress::kWithinCity, INT_MAX, 10},
      {"negative progress", StoredProgress::kWithinCity, -3, 0},
      {"huge parking progress", StoredProgress::kParking, 1000, 20},
      {"city-to-city at its minimum", StoredProgress::kCityToCity, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemoryPreferenceStore store;
    store.WriteInt(c.key, c.stored);
    engine::DebugLog::ClearCaptured();
    EXPECT_EQ(StoredProgress::Read(store, c.key), c.read);
    const bool outside = c.stored != c.read;
    const auto lines = engine::DebugLog::CapturedTexts();
    ASSERT_EQ(lines.size(), outside ? 1u : 0u);
    if (outside) {
      EXPECT_EQ(
          lines[0].rfind(
              "Stored \"" + std::string(c.key) + "\" = " + std::to_string(c.stored) + " is outside 0 to ", 0),
          0u)
          << lines[0];
      EXPECT_TRUE(lines[0].ends_with("; using " + std::to_string(c.read))) << lines[0];
    }
    EXPECT_EQ(store.ReadInt(c.key), c.stored) << "reading does not rewrite the store";
  }

  platform::MemoryPreferenceStore store;
  store.WriteInt(StoredProgress::kCash, INT_MAX - 10);
  EXPECT_EQ(StoredProgress::Credit(store, 170), INT_MAX);
  EXPECT_EQ(store.ReadInt(StoredProgress::kCash), INT_MAX);
  store.WriteInt(StoredProgress::kCash, -500);
  EXPECT_EQ(StoredProgress::Credit(store, 170), 170) << "a negative cash counts as 0";
  EXPECT_FALSE(StoredProgress::Spend(store, INT_MAX));

  // A progress value that would stop progress for good plays on from the nearest end.
  store.WriteInt(StoredProgress::kWithinCity, -7);
  EXPECT_TRUE(StoredProgress::IsOpen(store, StoredProgress::kWithinCity, 1));
  EXPECT_TRUE(StoredProgress::Advance(store, StoredProgress::kWithinCity, 1));
  EXPECT_EQ(store.ReadInt(StoredProgress::kWithinCity), 1);
  store.WriteInt(StoredProgress::kWithinCity, INT_MAX);
  EXPECT_FALSE(StoredProgress::Advance(store, StoredProgress::kWithinCity, 11));
  EXPECT_TRUE(StoredProgress::IsOpen(store, StoredProgress::kWithinCity, 10));
  EXPECT_EQ(store.ReadInt(StoredProgress::kWithinCity), INT_MAX);
}
