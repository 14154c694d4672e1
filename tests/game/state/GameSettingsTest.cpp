/*
 * Runs the settings defaults against an in-memory store and checks both what ends up stored and
 * how many writes that took. WriteDefaults answers for each group (music, sound, controls,
 * quality) whether it wrote it, and the tests compare these flags with the store's own write
 * counter. The last test fixes how a stored integer is read as on or off.
 */
#include "game/state/GameSettings.h"

#include <gtest/gtest.h>

#include "platform/MemoryPreferenceStore.h"

TEST(GameSettings, AnEmptyStoreGetsExactlyTheSixDefaults) {
  platform::MemoryPreferenceStore store;
  const auto w = GameSettings::WriteDefaults(store);
  EXPECT_TRUE(w.music && w.sound && w.controls && w.quality);
  // The key list is compared whole, so an extra key such as "Tilt" or "Low" fails here as much as
  // a missing one.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ControlCount", "High", "Music", "QualityCount", "Sound",
                                                    "SteeringWheel"}));
  EXPECT_EQ(store.ReadInt("Music"), 1);
  EXPECT_EQ(store.ReadInt("Sound"), 1);
  EXPECT_EQ(store.ReadInt("SteeringWheel"), 1);
  EXPECT_EQ(store.ReadInt("ControlCount"), 1);
  EXPECT_EQ(store.ReadInt("High"), 1);
  EXPECT_EQ(store.ReadInt("QualityCount"), 3);
}

TEST(GameSettings, StoredChoicesAreKeptAndOnlyIncompleteGroupsAreWrittenAgain) {
  platform::MemoryPreferenceStore store;
  store.WriteInt("Music", 0);
  store.WriteInt("Sound", 0);
  GameSettings::WriteDefaults(store);
  EXPECT_EQ(store.ReadInt("Music"), 0);
  EXPECT_EQ(store.ReadInt("Sound"), 0);

  // Until the player picks a scheme the other two keys stay absent, so the pass repeats itself.
  store.ResetWriteCount();
  // A stored 0 counts as a choice, so Music and Sound are left alone. Controls (SteeringWheel,
  // ControlCount) and quality (High, QualityCount) are written again, 2 + 2 = 4 writes.
  const auto again = GameSettings::WriteDefaults(store);
  EXPECT_FALSE(again.music || again.sound);
  EXPECT_TRUE(again.controls && again.quality);
  EXPECT_EQ(store.WriteCount(), 4);

  // A complete one-hot group (the buttons scheme, low quality) is never overwritten.
  for (const char* k : {"SteeringWheel", "Tilt", "Medium", "High"}) store.WriteInt(k, 0);
  store.WriteInt("Buttons", 1);
  store.WriteInt("ControlCount", 3);
  store.WriteInt("Low", 1);
  store.WriteInt("QualityCount", 1);
  // Cleared after the setup writes, so the count of 0 below covers WriteDefaults alone.
  store.ResetWriteCount();
  const auto none = GameSettings::WriteDefaults(store);
  EXPECT_FALSE(none.controls || none.quality);
  EXPECT_EQ(store.WriteCount(), 0);
}

TEST(GameSettings, OnlyAStoredOneIsOn) {
  platform::MemoryPreferenceStore store;
  EXPECT_FALSE(GameSettings::IsOn(store, "Sound")) << "absent reads 0, like every integer";
  EXPECT_FALSE(GameSettings::IsOn(nullptr, "Sound"));
  // A test for nonzero would wrongly accept 2 and -1, and a test for above zero would accept 2.
  for (int v : {0, 2, -1}) {
    store.WriteInt("Sound", v);
    EXPECT_FALSE(GameSettings::IsOn(store, "Sound")) << v;
  }
  store.WriteInt("Sound", 1);
  EXPECT_TRUE(GameSettings::IsOn(&store, "Sound"));
}
