#include <gtest/gtest.h>

#include "game/state/StoredProgress.h"
#include "platform/MemoryPreferenceStore.h"

TEST(StoredProgress, GrowsByOneOnlyForTheFirstUncompletedLevel) {
  struct Case {
    int stored;
    int completed;
    int after;
    bool wrote;
  };
  const Case cases[] = {
      {2, 3, 3, true},     // the next level
      {3, 2, 3, false},    // replaying an earlier level changes nothing
      {9, 10, 10, true},   // the last within-city level
      {0, 1, 1, true},     // fresh installation
      {0, 5, 0, false},    // skipping ahead is not progress
      {19, 20, 20, true},  // the last parking level
  };
  for (const auto& c : cases) {
    platform::MemoryPreferenceStore store;
    store.WriteInt(StoredProgress::kWithinCity, c.stored);
    EXPECT_EQ(StoredProgress::Advance(store, StoredProgress::kWithinCity, c.completed), c.wrote);
    EXPECT_EQ(store.ReadInt(StoredProgress::kWithinCity), c.after) << c.stored << " then " << c.completed;
  }
}

TEST(StoredProgress, PurchasesNeedEnoughCashAndCreditsAdd) {
  platform::MemoryPreferenceStore store;
  EXPECT_EQ(StoredProgress::Credit(store, 150), 150);
  EXPECT_FALSE(StoredProgress::Spend(store, 151));
  EXPECT_EQ(store.ReadInt("Cash"), 150);
  EXPECT_TRUE(StoredProgress::Spend(store, 150));
  EXPECT_EQ(store.ReadInt("Cash"), 0);
  EXPECT_TRUE(StoredProgress::IsOpen(store, StoredProgress::kParking, 1));
  EXPECT_FALSE(StoredProgress::IsOpen(store, StoredProgress::kParking, 2));
}
