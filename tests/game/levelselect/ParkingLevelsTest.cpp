#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/levelselect/BusLevelLoad.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

// A run with a garage holding the parking list (twenty buttons, each with a label and a lock mark),
// a "Free Ride" scene with twenty level groups and the level controller, and a main menu.
struct ParkingRun {
  platform::MemoryPreferenceStore store;
  engine::Engine e;
  ParkingLevel* list = nullptr;
  BusLevelLoad* loader = nullptr;
  int freeRideBuilds = 0;

  ParkingRun() {
    CarryOverFlags::ResetToLaunchValues();
    engine::DebugLog::ClearCaptured();
    e.SetLoadMode(engine::Engine::LoadMode::kInline);
    e.Provide<platform::PreferenceStore>(&store);
    e.Catalogue().Add({std::string(SceneNames::kMainMenu), nullptr, [](engine::Scene&, const engine::ScenePayload&) {}});
    e.Catalogue().Add({std::string(SceneNames::kGarage), nullptr, [this](engine::Scene& s, const engine::ScenePayload&) {
                         auto& panel = s.CreateObject("ParkingList");
                         list = &panel.AddComponent<ParkingLevel>();
                         for (int i = 1; i <= 20; ++i) {
                           auto& b = panel.CreateChild("Level" + std::to_string(i));
                           b.AddComponent<engine::Button>().BindInt(
                               [this](int n) { list->StartParkingLevel(n); }, i);
                           b.CreateChild("Label");
                           b.CreateChild("Lock");
                           list->ParkingLvlBtn.push_back(&b);
                         }
                         list->LoadingPanel = &panel.CreateChild("Loading");
                         list->LoadingPanel->SetActive(false);
                       }});
    e.Catalogue().Add({std::string(SceneNames::kFreeRide), nullptr, [this](engine::Scene& s, const engine::ScenePayload&) {
                         ++freeRideBuilds;
                         auto& root = s.CreateObject("LevelManager");
                         loader = &root.AddComponent<BusLevelLoad>();
                         for (int i = 1; i <= 20; ++i) loader->levels.push_back(&s.CreateObject("Level" + std::to_string(i)));
                         loader->loadingpanel = &root.CreateChild("Loading");
                         loader->loadingpanel->SetActive(false);
                         loader->loadingBar = &root.CreateChild("Bar").AddComponent<engine::Image>();
                         loader->loadingBar->SetFillAmount(0.7f);
                       }});
  }
  void Frames(int n) { e.RunFrames(n, 0.02f); }
  std::vector<int> ActiveGroups() {
    std::vector<int> out;
    for (int i = 1; i <= 20; ++i)
      if (e.Find("Level" + std::to_string(i))->ActiveSelf()) out.push_back(i);
    return out;
  }
  bool Open(int level) {
    engine::SceneObject& b = *list->ParkingLvlBtn[static_cast<std::size_t>(level - 1)];
    return b.GetComponent<engine::Button>()->Interactable() && !b.Child(1)->ActiveSelf();
  }
  bool Locked(int level) {
    engine::SceneObject& b = *list->ParkingLvlBtn[static_cast<std::size_t>(level - 1)];
    return !b.GetComponent<engine::Button>()->Interactable() && b.Child(1)->ActiveSelf();
  }
};

}  // namespace

// Levels 1 to "Level1" + 1 are open; a stored value outside 0..20 opens nothing and says so once.
TEST(ParkingLevel, OpenLevelsFollowTheStoredCount) {
  struct Case {
    int stored;
    int open;  // levels 1..open are open, the rest locked
  };
  // A value outside 0..20 (a hand-edited store) is used as the nearest end, so progress goes on.
  const Case cases[] = {{0, 1}, {4, 5}, {18, 19}, {19, 20}, {20, 20}, {21, 20}, {-3, 1}, {1000, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Level1 = " + std::to_string(c.stored));
    ParkingRun r;
    r.store.WriteInt("Level1", c.stored);
    r.e.LoadSceneNow(SceneNames::kGarage);
    EXPECT_EQ(engine::DebugLog::Count("LevelParking  " + std::to_string(std::clamp(c.stored, 0, 20))), 1);
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(n <= c.open ? r.Open(n) : r.Locked(n)) << "level " << n;
    const bool corrupt = c.stored < 0 || c.stored > 20;
    // Each of the two reads (at creation and in the check) says once that the value was outside.
    EXPECT_EQ(engine::DebugLog::CapturedTexts().size(), corrupt ? 3u : 1u);
  }
}

// A button launches its level: the number is carried into "Free Ride", whose controller shows only
// that level's group; locked buttons and numbers outside the list do nothing.
TEST(ParkingLevel, StartingALevelOpensFreeRideWithItsGroupOnly) {
  ParkingRun r;
  r.store.WriteInt("Level1", 6);
  r.e.LoadSceneNow(SceneNames::kGarage);
  EXPECT_FALSE(r.list->ParkingLvlBtn[9]->GetComponent<engine::Button>()->Click());
  r.list->StartParkingLevel(0);
  r.list->StartParkingLevel(21);
  EXPECT_EQ(engine::DebugLog::Count("ParkingLevel.StartParkingLevel: there is no parking level 21 (1 to 20); nothing is loaded"), 1);
  EXPECT_EQ(ParkingLevel::loadedlevel, 0);
  EXPECT_FALSE(r.list->LoadingPanel->ActiveSelf());
  ASSERT_TRUE(r.list->ParkingLvlBtn[6]->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(ParkingLevel::loadedlevel, 7);
  EXPECT_TRUE(r.list->LoadingPanel->ActiveSelf());
  r.Frames(3);
  ASSERT_EQ(r.e.ActiveScene().Name(), SceneNames::kFreeRide);
  EXPECT_EQ(BusLevelLoad::instance, r.loader);
  EXPECT_EQ(r.ActiveGroups(), std::vector<int>{7});
  EXPECT_EQ(r.loader->loadingBar->FillAmount(), 0.0f);
  EXPECT_EQ(engine::DebugLog::Count("ParkingLevel.loadedlevel 7"), 1);
}

// Opening "Free Ride" with no level chosen, or one outside the list, activates no group.
TEST(BusLevelLoad, ANumberWithoutAGroupActivatesNothing) {
  for (int n : {0, 21, -1}) {
    ParkingRun r;
    ParkingLevel::loadedlevel = n;
    r.e.LoadSceneNow(SceneNames::kFreeRide);
    EXPECT_TRUE(r.ActiveGroups().empty()) << n;
    EXPECT_EQ(engine::DebugLog::Count("BusLevelLoad: no level group for parking level " + std::to_string(n) +
                                      " (the scene has 20); no level is active"),
              1);
  }
}

// Winning the newest open level advances "Level1" by one; winning an older one writes nothing.
TEST(BusLevelLoad, UnlockAdvancesOnlyFromTheNewestOpenLevel) {
  ParkingRun r;
  r.store.WriteInt("Level1", 4);
  const std::pair<int, int> plays[] = {{5, 5}, {3, 5}, {7, 5}, {6, 6}, {21, 6}};
  for (auto [level, stored] : plays) {
    ParkingLevel::loadedlevel = level;
    r.e.LoadSceneNow(SceneNames::kFreeRide);
    r.loader->UnlockLevel();
    EXPECT_EQ(r.store.ReadInt("Level1"), stored) << "after level " << level;
  }
}

// "next": the loading panel, then 3 s later the next level in a reloaded "Free Ride" with its bar
// starting empty; after level 20 the main menu.
TEST(BusLevelLoad, NextGoesOnToTheFollowingLevelOrTheMenuAfterTheLast) {
  {
    ParkingRun r;
    ParkingLevel::loadedlevel = 12;
    r.e.LoadSceneNow(SceneNames::kFreeRide);
    r.loader->OnNext();
    EXPECT_TRUE(r.loader->loadingpanel->ActiveSelf());
    r.e.RunFrames(149, 0.02f);
    EXPECT_EQ(ParkingLevel::loadedlevel, 12);
    r.e.RunFrames(2, 0.02f);
    EXPECT_EQ(ParkingLevel::loadedlevel, 13);
    r.Frames(3);
    EXPECT_EQ(r.freeRideBuilds, 2);
    EXPECT_EQ(r.ActiveGroups(), std::vector<int>{13});
    EXPECT_EQ(r.loader->loadingBar->FillAmount(), 0.0f);
  }
  {
    ParkingRun r;
    ParkingLevel::loadedlevel = 20;
    r.e.LoadSceneNow(SceneNames::kFreeRide);
    r.loader->OnNext();
    r.Frames(160);
    EXPECT_EQ(r.e.ActiveScene().Name(), SceneNames::kMainMenu);
    EXPECT_EQ(ParkingLevel::loadedlevel, 20);
  }
}
