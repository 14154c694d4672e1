// The same contract, checked on the desktop store and on the test double, so tests of game code that
// use the double hold for the real store too.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempDir.h"

using platform::PreferenceStore;

namespace {

// One store to test: its name becomes the suffix of the test names, and make builds a fresh one,
// in the given directory if it needs files.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> make;
};

// Adding a store here runs the whole contract on it. The Memory entry ignores the directory.
const StoreKind kKinds[] = {
    {"Sqlite",
     [](const TempDir& dir) {
       return std::make_unique<platform::SqlitePreferenceStore>(dir / "preferences.db");
     }},
    {"Memory", [](const TempDir&) { return std::make_unique<platform::MemoryPreferenceStore>(); }},
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store_ = GetParam().make(dir_); }
  // Declared before store_ because members are destroyed in reverse order: the store closes while
  // its directory object still exists.
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

// One write (or none), then what each read operation answers for the key "K".
struct Case {
  const char* what;
  std::function<void(PreferenceStore&)> write;
  // HasKey is what tells a stored 0 or empty text from an absent key, since ReadInt and ReadText
  // answer 0 and "" for both.
  bool has;
  int asInt;
  std::string asText;
};

// A read of the other type gives its empty answer rather than a conversion: text "12" reads as int
// 0, and int 7 reads as text "".
TEST_P(PreferenceStoreContract, ReadsAfterEachKindOfWrite) {
  const Case cases[] = {
      {"absent key", [](PreferenceStore&) {}, false, 0, ""},
      {"int", [](PreferenceStore& s) { s.WriteInt("K", 7); }, true, 7, ""},
      {"zero is present, not absent", [](PreferenceStore& s) { s.WriteInt("K", 0); }, true, 0, ""},
      {"negative", [](PreferenceStore& s) { s.WriteInt("K", -42); }, true, -42, ""},
      {"int max", [](PreferenceStore& s) { s.WriteInt("K", INT_MAX); }, true, INT_MAX, ""},
      {"int min", [](PreferenceStore& s) { s.WriteInt("K", INT_MIN); }, true, INT_MIN, ""},
      {"text", [](PreferenceStore& s) { s.WriteText("K", "NewCityLevel"); }, true, 0, "NewCityLevel"},
      {"digits as text stay text", [](PreferenceStore& s) { s.WriteText("K", "12"); }, true, 0, "12"},
      {"empty text is present", [](PreferenceStore& s) { s.WriteText("K", ""); }, true, 0, ""},
      {"later int replaces text",
       [](PreferenceStore& s) {
         s.WriteText("K", "x");
         s.WriteInt("K", 3);
       },
       true, 3, ""},
      {"later text replaces int",
       [](PreferenceStore& s) {
         s.WriteInt("K", 3);
         s.WriteText("K", "x");
       },
       true, 0, "x"},
      {"last int wins",
       [](PreferenceStore& s) {
         s.WriteInt("K", 1);
         s.WriteInt("K", 2);
       },
       true, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory and store, so a key left by the case before cannot satisfy
    // HasKey.
    TempDir dir;
    auto store = GetParam().make(dir);
    c.write(*store);
    EXPECT_EQ(store->HasKey("K"), c.has);
    EXPECT_EQ(store->ReadInt("K"), c.asInt);
    EXPECT_EQ(store->ReadText("K"), c.asText);
    EXPECT_FALSE(store->HasKey("k")) << "keys are case-sensitive";
  }
}

TEST_P(PreferenceStoreContract, KeysAreIndependent) {
  store_->WriteInt("Cash", 500);
  store_->WriteText("CurrentLevel", "CitytoCityNew");
  store_->WriteInt("Bus2Color2", 1);
  EXPECT_EQ(store_->ReadInt("Cash"), 500);
  EXPECT_EQ(store_->ReadText("CurrentLevel"), "CitytoCityNew");
  EXPECT_EQ(store_->ReadInt("Bus2Color2"), 1);
  // Neither a prefix of a stored key nor a longer key may match Bus2Color2.
  EXPECT_FALSE(store_->HasKey("Bus2Color"));
  EXPECT_FALSE(store_->HasKey("Bus2Color22"));
  EXPECT_FALSE(store_->HasKey(""));
  store_->WriteInt("Cash", 499);
  EXPECT_EQ(store_->ReadInt("Bus2Color2"), 1);
  EXPECT_EQ(store_->ReadText("CurrentLevel"), "CitytoCityNew");
}

TEST_P(PreferenceStoreContract, KeysAndTextAreStoredLiterally) {
  // The NUL entry passes its length, 10, because a plain literal would end at the NUL and store
  // just "nul".
  const std::string awkward[] = {
      "it's",
      "\"quoted\"",
      "a'; DROP TABLE preferences; --",
      "percent % and ? and ?1 and :name",
      std::string("nul\0inside", 10),
      "ünïcödé 城市",
      "",
  };
  // Values run from 1 to 7, avoiding 0, which is also the answer for an absent key; the empty key
  // gets 7.
  for (std::size_t i = 0; i < std::size(awkward); ++i) store_->WriteInt(awkward[i], static_cast<int>(i) + 1);
  store_->WriteText("text", awkward[2]);
  for (std::size_t i = 0; i < std::size(awkward); ++i) {
    EXPECT_EQ(store_->ReadInt(awkward[i]), static_cast<int>(i) + 1) << awkward[i];
  }
  EXPECT_EQ(store_->ReadText("text"), awkward[2]);
  EXPECT_FALSE(store_->HasKey("nul")) << "a key must not be cut at a NUL byte";
}

TEST_P(PreferenceStoreContract, TransactionsNestAndSeeTheirOwnWrites) {
  store_->WriteInt("Cash", 100);
  {
    PreferenceStore::Transaction outer(*store_);
    store_->WriteInt("Cash", 250);
    {
      PreferenceStore::Transaction inner(*store_);
      store_->WriteInt("newwithincitylevel", 1);
      // The inner scope reads what the outer one wrote but has not committed.
      EXPECT_EQ(store_->ReadInt("Cash"), 250);
    }
    // The inner scope ended without a Commit call, and its write still stands as part of the outer
    // transaction.
    EXPECT_EQ(store_->ReadInt("newwithincitylevel"), 1);
    EXPECT_TRUE(outer.Commit());
    EXPECT_TRUE(outer.Commit()) << "a second Commit repeats the answer and commits nothing more";
  }
  // A plain write after both scopes have ended must still count as saved.
  store_->WriteInt("Sound", 1);
  EXPECT_EQ(store_->ReadInt("Cash"), 250);
  EXPECT_EQ(store_->ReadInt("newwithincitylevel"), 1);
  EXPECT_EQ(store_->ReadInt("Sound"), 1);
  EXPECT_EQ(store_->UnsavedWrites(), 0);
  EXPECT_EQ(store_->SaveProblem(), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
