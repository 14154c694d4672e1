/*
 * Opens the city-to-city scene with a chosen level and checks which level group becomes active,
 * how a win moves the stored progress and where the "next" step leads. The level number travels in
 * a static, so it has to be set before the scene loads, and the controller reads it from there.
 * The "next" step works over time: the panels change at once, while the level number and the scene
 * change only after enough frames have run.
 */
#include "game/levelselect/CityToCityLevels.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/levelselect/CityLevels.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

// "CitytoCityNew" with its ten level groups and the two panels, and empty stand-ins for the scenes
// its "next" step leads to.
struct Journeys {
  // Declared before the engine, which is given its address, so it is destroyed after the engine.
  platform::MemoryPreferenceStore store;
  engine::Engine engine;
  // Set anew by each build of the scene; once another scene has replaced it, the pointer must not
  // be used.
  CityToCityLevels* levels = nullptr;

  Journeys() {
    // The level number and the flags are static and outlast a fixture, so a run has to start by
    // resetting them.
    CarryOverFlags::ResetToLaunchValues();
    engine::DebugLog::ClearCaptured();
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    engine.Catalogue().Add({std::string(SceneNames::kCityToCity), nullptr,
                            [this](engine::Scene& s, const engine::ScenePayload&) {
                              auto& root = s.CreateObject("Levels");
                              levels = &root.AddComponent<CityToCityLevels>();
                              // Groups are added in level order, so level n sits at index n - 1.
                              for (int i = 1; i <= 10; ++i)
                                levels->Newcitylevels.push_back(&s.CreateObject("Level" + std::to_string(i)));
                              levels->loadingpanel = &s.CreateObject("Loading");
                              levels->loadingpanel->SetActive(false);
                              levels->completePanel = &s.CreateObject("Complete");
                            }});
    for (auto name : {SceneNames::kMainMenu, SceneNames::kLevelSelection})
      engine.Catalogue().Add(
          {std::string(name), nullptr, [](engine::Scene&, const engine::ScenePayload&) {}});
  }
  void Open(int level) {
    CityLevels::CityLoadedLevel = level;
    engine.LoadSceneNow(SceneNames::kCityToCity);
  }
  // One digit per group in level order: "0010000000" means that only level 3 is active.
  std::string Active() const {
    std::string s;
    for (auto* g : levels->Newcitylevels) s += g->ActiveSelf() ? '1' : '0';
    return s;
  }
  std::string Scene() { return std::string(engine.ActiveScene().Name()); }
};

}  // namespace

TEST(CityToCityLevels, OnlyTheChosenLevelsGroupIsActive) {
  Journeys j;
  j.Open(3);
  EXPECT_EQ(CityToCityLevels::instance, j.levels);
  EXPECT_EQ(j.Active(), "0010000000");
  // 0 and 11 lie just outside the valid range of 1 to 10.
  for (int bad : {0, 11, -4}) {
    engine::DebugLog::ClearCaptured();
    j.Open(bad);
    EXPECT_EQ(j.Active(), "0000000000") << bad;
    EXPECT_EQ(engine::DebugLog::Count("CityToCityLevels: no level group for city-to-city level " +
                                      std::to_string(bad) + " (the scene has 10); no level is active"),
              1);
  }
}

TEST(CityToCityLevels, WinningAdvancesOnlyTheNewestOpenLevel) {
  struct Case {
    int stored, won, after;
  };
  // Progress moves only when the level won is the stored value plus one: 2 stored and 3 won gives
  // 3, while replaying 2 or winning 5 leaves it at 2.
  for (const Case& c : {Case{2, 3, 3}, Case{2, 2, 2}, Case{0, 1, 1}, Case{2, 5, 2}, Case{9, 10, 10}}) {
    Journeys j;
    j.store.WriteInt("newcitylevel", c.stored);
    j.Open(c.won);
    j.levels->RunOperation("UnlockCityLevel");
    EXPECT_EQ(j.store.ReadInt("newcitylevel"), c.after) << c.stored << " won " << c.won;
  }
}

TEST(CityToCityLevels, NextHidesTheCompletePanelAtOnceAndLeavesThreeSecondsLater) {
  Journeys j;
  j.Open(7);
  j.levels->RunOperation("OnNextCity");
  EXPECT_FALSE(j.levels->completePanel->ActiveSelf());
  EXPECT_TRUE(j.levels->loadingpanel->ActiveSelf());
  EXPECT_EQ(engine::DebugLog::Count("CityToCityLevels.OnNextCity: no ad manager; no interstitial asked for"),
            1);
  // 149 frames of 0.02 s make 2.98 s, just short of the delay; the three further frames bring it
  // to 3.04 s.
  j.engine.RunFrames(149, 0.02f);
  EXPECT_EQ(j.Scene(), SceneNames::kCityToCity);
  EXPECT_EQ(CityLevels::CityLoadedLevel, 7);
  j.engine.RunFrames(3, 0.02f);
  EXPECT_EQ(CityLevels::CityLoadedLevel, 8);
  EXPECT_TRUE(CityToCityLevels::cityTocitybol);
  EXPECT_EQ(engine::DebugLog::Count("CitytoCityNew NextLevel Increment"), 1);
  EXPECT_EQ(j.Scene(), SceneNames::kLevelSelection);
}

TEST(CityToCityLevels, NextAfterTheLastLevelLeadsToTheMainMenu) {
  Journeys j;
  j.Open(10);
  j.levels->OnNextCity();
  // 155 frames make 3.1 s, enough for the delay to end. With no level 11 to go to, the number
  // stays at 10.
  j.engine.RunFrames(155, 0.02f);
  EXPECT_EQ(j.Scene(), SceneNames::kMainMenu);
  EXPECT_EQ(CityLevels::CityLoadedLevel, 10);
  EXPECT_FALSE(CityToCityLevels::cityTocitybol);
  EXPECT_EQ(engine::DebugLog::Count("CitytoCityNew NextLevel Increment"), 0);
}
