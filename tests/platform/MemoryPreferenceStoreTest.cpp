/*
 * Checks the bookkeeping of the in-memory store: repeating a write still counts, reads do not,
 * keys come back sorted, and resetting the count leaves the keys in place.
 */
#include "platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

using platform::MemoryPreferenceStore;

TEST(MemoryPreferenceStore, CountsWritesNotReadsAndListsKeysInOrder) {
  MemoryPreferenceStore store;
  store.WriteInt("Sound", 1);
  store.WriteText("CurrentLevel", "Free Ride");
  store.WriteInt("Sound", 1);
  store.ReadInt("Sound");
  store.HasKey("Music");
  store.ReadText("CurrentLevel");
  EXPECT_EQ(store.WriteCount(), 3);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CurrentLevel", "Sound"}));
  store.ResetWriteCount();
  EXPECT_EQ(store.WriteCount(), 0);
  EXPECT_EQ(store.Keys().size(), 2u);
}
