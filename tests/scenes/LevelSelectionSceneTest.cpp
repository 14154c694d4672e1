/*
 * Runs the level selection scene on an in-memory store and checks which levels open, what a press
 * launches and where back leads. A test first writes stored values or static flags, then calls
 * Open, because the scene takes them in as it starts. Row condenses ten levels of a set into one
 * string, so a set's state is compared in one line. Launches are followed through the stored
 * CurrentLevel text, the recorded analytics events and the scene that ends up active.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/levelselect/LevelManager.h"
#include "game/levelselect/WithInCityLevels.h"
#include "platform/MemoryAnalyticsSink.h"
#include "scenes/MenuFixture.h"

namespace {

// The analytics sink is a static pointer to a member of this struct. The destructor detaches it
// because analytics is destroyed before the engine in the base, and later tests would otherwise
// reach a dead object.
struct LevelSelection : MenuFixture {
  platform::MemoryAnalyticsSink analytics;

  LevelSelection() { StandardAnalyticsEvents::UseSink(&analytics); }
  ~LevelSelection() override { StandardAnalyticsEvents::UseSink(nullptr); }

  void Open() {
    engine.LoadSceneNow(SceneNames::kLevelSelection);
    Frames(1);
  }
  LevelManager& Manager() { return *engine.FindComponent<LevelManager>(); }
  CityLevels& Levels() { return *engine.FindComponent<CityLevels>(); }
  engine::Button& LevelButton(const std::string& set, int n) {
    return *Obj(set + std::to_string(n)).GetComponent<engine::Button>();
  }
  bool Locked(const std::string& set, int n) {
    // Reads the mark's own flag and not its visibility on screen, so the answer is usable while
    // the list panel around it is still hidden, as it is right after Open.
    return Obj(set + std::to_string(n)).FindChild("Lock")->ActiveSelf();
  }
  // "o" for an open level (mark hidden, button reacts), "x" for a locked one (mark shown, ignores
  // clicks), "?" for a mix, level 1 first.
  std::string Row(const std::string& set) {
    std::string row;
    for (int n = 1; n <= 10; ++n) {
      const bool reacts = LevelButton(set, n).Interactable();
      const bool mark = Locked(set, n);
      // A level whose mark and button disagree gives '?', so a half-updated level fails the
      // comparison instead of passing as open or locked.
      row += reacts && !mark ? 'o' : !reacts && mark ? 'x' : '?';
    }
    return row;
  }
  unsigned Clicks() { return Obj("Canvas").GetComponent<engine::AudioSource>()->PlayCount(); }
};

}  // namespace

// Levels 2 to 10 in two sets make the 9 x 2 = 18 keys. The rows are read before and after
// LoadLevelData, to show that writing the keys as 0 leaves marks and buttons in agreement.
TEST_F(LevelSelection, AnEmptyStoreOpensOnlyLevelOneOfEachSetAndCreatesTheEighteenUnlockKeys) {
  Open();
  EXPECT_TRUE(Shown("ModesPanel"));
  EXPECT_FALSE(Shown("WithinCityLevels"));
  EXPECT_FALSE(Shown("CityToCityLevels"));
  EXPECT_FALSE(Shown("ListBackButton"));
  EXPECT_EQ(Row("WithinCity"), "oxxxxxxxxx");
  EXPECT_EQ(Row("CityToCity"), "oxxxxxxxxx");
  Manager().LoadLevelData();
  for (int n = 2; n <= 10; ++n) {
    for (const std::string prefix : {"Level", "CityLevel"}) {
      const std::string key = prefix + std::to_string(n) + "Unlocked";
      EXPECT_TRUE(store.HasKey(key)) << key;
      EXPECT_EQ(store.ReadInt(key), 0) << key;
    }
  }
  EXPECT_EQ(Row("WithinCity"), "oxxxxxxxxx") << "the marks agree with the buttons";
  EXPECT_EQ(Row("CityToCity"), "oxxxxxxxxx");
}

TEST_F(LevelSelection, TheCountersOpenTheirLevelsAndTheirMarksStayHidden) {
  // A counter of n opens levels 1 to n + 1: 3 gives four open levels, and 9 gives the full ten.
  store.WriteInt("newcitylevel", 3);
  store.WriteInt("newwithincitylevel", 9);
  Open();
  EXPECT_EQ(Row("CityToCity"), "ooooxxxxxx");
  EXPECT_EQ(Row("WithinCity"), "oooooooooo");
  // The unlock keys read 0, yet a level its counter opens never shows a lock.
  ASSERT_TRUE(Press("WithinCityMode"));
  EXPECT_EQ(Row("CityToCity"), "ooooxxxxxx");
  EXPECT_EQ(Row("WithinCity"), "oooooooooo");
  EXPECT_EQ(store.ReadInt("CityLevel5Unlocked"), 0);
}

// The lock arrays have no entry for level 1, so level n sits at index n - 2: level 10 at [8],
// level 9 at [7].
TEST_F(LevelSelection, AStoredUnlockKeyOfOneHidesItsMarkAndAnyOtherValueLocks) {
  store.WriteInt("CityLevel10Unlocked", 1);
  store.WriteInt("Level10Unlocked", 1);
  store.WriteInt("Level9Unlocked", 2);
  Open();
  Manager().LoadLevelData();
  EXPECT_FALSE(Manager().lockButtonsWithinCity[8]->ActiveSelf());
  EXPECT_FALSE(Manager().lockButtons[8]->ActiveSelf());
  EXPECT_TRUE(Manager().lockButtons[7]->ActiveSelf()) << "2 is not 1";
  EXPECT_TRUE(Manager().lockButtonsWithinCity[7]->ActiveSelf());
}

TEST_F(LevelSelection, CountersTheGameNeverWritesAreClampedWithOneLogLine) {
  struct Case {
    int stored;
    const char* row;
  };
  // 99 is treated like the highest counter and opens the whole set, -3 like 0 and opens level 1.
  // The captured log is cleared for each case so that its single line is counted alone.
  for (const Case& c : {Case{99, "oooooooooo"}, Case{-3, "oxxxxxxxxx"}}) {
    SCOPED_TRACE(c.stored);
    engine::DebugLog::ClearCaptured();
    store.WriteInt("newwithincitylevel", c.stored);
    Open();
    EXPECT_EQ(Row("WithinCity"), c.row);
    int lines = 0;
    for (const auto& l : engine::DebugLog::CapturedTexts())
      lines += l.find("\"newwithincitylevel\" " + std::to_string(c.stored)) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(LevelSelection, ALockedLevelIgnoresClicksAndAnOpenOneLaunchesBehindTheBar) {
  // Counter 1 opens levels 1 and 2, which makes level 3 the first locked one and level 2 the last
  // open one.
  store.WriteInt("newwithincitylevel", 1);
  Open();
  ASSERT_TRUE(Press("WithinCityMode"));
  EXPECT_TRUE(Shown("WithinCityLevels"));
  EXPECT_FALSE(Shown("ModesPanel"));
  EXPECT_TRUE(Shown("ListBackButton"));
  EXPECT_FALSE(Press("WithinCity3"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  ASSERT_TRUE(Press("WithinCity2"));
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 2);
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(store.ReadText("CurrentLevel"), "NewCityLevel");
  // A single event also shows that the refused press on level 3 reported nothing.
  ASSERT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.Events()[0].name, "level_start");
  EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[0].params.at(0).value), 2);
  EXPECT_TRUE(engine.RunUntil([&] { return Scene() == SceneNames::kWithinCity; }, 5));
  EXPECT_TRUE(engine.Find("Level2")->ActiveSelf());
}

TEST_F(LevelSelection, LoadLevelTakesTheFirstNumberOfTheSceneNameAndLoadsAtTheNextFrame) {
  Open();
  struct Case {
    const char* name;
    int number;
  };
  // "Stage12Part3" must give 12, neither 3 nor 123: reading stops at the end of the first run of
  // digits. Neither name is in the scene catalogue, so the level selection scene stays active and
  // the second case can run in it.
  for (const Case& c : {Case{"Level07", 7}, Case{"Stage12Part3", 12}}) {
    SCOPED_TRACE(c.name);
    analytics.Clear();
    engine::DebugLog::ClearCaptured();
    Manager().LoadLevel(c.name);
    // LoadLevel only records the request, reports it and swaps the panels; the flag stays up until
    // the next frame tries the load.
    EXPECT_TRUE(Manager().isLoadingLevel);
    EXPECT_EQ(store.ReadText("CurrentLevel"), c.name);
    EXPECT_TRUE(engine::DebugLog::Contains(std::to_string(c.number)));
    ASSERT_EQ(analytics.Events().size(), 1u);
    ASSERT_EQ(analytics.Events()[0].params.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[0].params[0].value), c.number);
    EXPECT_FALSE(Shown("LevelSelectionPanel"));
    EXPECT_TRUE(Shown("LoadingPanel"));
    Frames(1);
    EXPECT_FALSE(Manager().isLoadingLevel) << "the load started at the next frame";
    EXPECT_TRUE(engine::DebugLog::Contains(std::string("Scene \"") + c.name +
                                           "\" is not in the scene catalogue; nothing was loaded"));
  }
}

TEST_F(LevelSelection, BackLeavesAListForTheModesAndDoesNothingElseWithoutOne) {
  store.WriteInt("Sound", 1);
  Open();
  unsigned clicks = Clicks();
  // With the modes in front there is no list to leave, so the call plays its click and changes
  // nothing on screen.
  Manager().BackButton();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Shown("ModesPanel"));
  ASSERT_TRUE(Press("WithinCityMode"));
  ASSERT_TRUE(Press("ListBackButton"));
  EXPECT_TRUE(Shown("ModesPanel"));
  EXPECT_FALSE(Shown("WithinCityLevels"));
  EXPECT_FALSE(Shown("ListBackButton"));
  ASSERT_TRUE(Press("ModeBackButton"));
  EXPECT_TRUE(engine.RunUntil([&] { return Scene() == SceneNames::kMainMenu; }, 5));
}

TEST_F(LevelSelection, BackFromANextTheListOfThatSetIsInFront) {
  struct Case {
    bool within;
    const char* front;
    const char* behind;
  };
  for (const Case& c : {Case{true, "WithinCityLevels", "CityToCityLevels"},
                        Case{false, "CityToCityLevels", "WithinCityLevels"}}) {
    SCOPED_TRACE(c.front);
    // Exactly one flag is set per case. The scene uses them up at its start: both must read false
    // afterwards, or a later visit would open on a list again.
    WithInCityLevels::withInCityBol = c.within;
    CityToCityLevels::cityTocitybol = !c.within;
    Open();
    EXPECT_TRUE(Shown(c.front));
    EXPECT_FALSE(Shown(c.behind));
    EXPECT_FALSE(Shown("ModesPanel"));
    EXPECT_TRUE(Shown("ListBackButton"));
    EXPECT_FALSE(WithInCityLevels::withInCityBol);
    EXPECT_FALSE(CityToCityLevels::cityTocitybol);
  }
}
