/*
 * Checks which scenes the game registers and in what order, which settings are stored before a run
 * that skips the menu, and where the launcher's buttons lead. The launcher tests share a fixture
 * that opens the launcher on an empty store; they press a button by its index, run a frame or more
 * so that the requested load takes place, and inspect the scene that replaced the list. Choices
 * travel between scenes in static fields, so tests set these to a known value first, and several
 * put them back afterwards.
 */
#include <gtest/gtest.h>

#include "game/menu/MenuManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/StoreManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/menu/MenuManager.h"
#include "game/route/Autoplay.h"
#include "game/route/BusAutopilot.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/LauncherScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

namespace {

struct LauncherFixture : ::testing::Test {
  engine::Engine engine;
  platform::MemoryPreferenceStore store;

  // The statics are reset first because values left by an earlier test would otherwise carry over.
  // Load mode, store and scenes must be in place before the launcher is loaded. PrepareStore is
  // not called, so the settings start out absent.
  LauncherFixture() {
    StoreManager::selectedBus = 0;
    TestDriveStarter::level = 0;
    Autoplay::enabled = false;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    SceneRegistry::RegisterAll(engine);
    engine.LoadSceneNow(LauncherScene::kName);
  }
  // Autoplay is static too; left on, it would reach tests that run after this one.
  ~LauncherFixture() override { Autoplay::enabled = false; }

  // The index counts from 0 in the order of the launcher's entries, so "Play 2" opens bus-stop
  // level 3.
  engine::Button& PlayButton(int i) {
    engine::SceneObject* o = engine.Find("Play " + std::to_string(i));
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<engine::Button>();
  }
  unsigned Clicks() { return engine.Find("Canvas")->GetComponent<engine::AudioSource>()->PlayCount(); }
};

}  // namespace

TEST(SceneRegistry, TheGameOpensOnTheSplashAndListsItsScenesInBuildOrder) {
  engine::Engine engine;
  SceneRegistry::RegisterAll(engine);
  EXPECT_EQ(SceneRegistry::FirstScene(engine), SceneNames::kSplash);
  // The game's scenes keep the order of SceneNames::kBuildOrder (those built so far), then the
  // developer's scenes.
  std::vector<std::string> game;
  // The expected list is drawn from the build order by leaving out names absent from the
  // catalogue, so it stays right as more scenes are registered.
  for (std::string_view n : SceneNames::kBuildOrder) {
    if (engine.Catalogue().Find(n) != nullptr) game.emplace_back(n);
  }
  const auto names = engine.Catalogue().Names();
  // The 2 stands for the test drive and the launcher. Asserting the size first keeps the iterator
  // range and the index from the end below within bounds.
  ASSERT_GE(names.size(), game.size() + 2);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(game.size())), game);
  EXPECT_EQ(names[0], SceneNames::kSplash);
  EXPECT_EQ(names[1], SceneNames::kMainMenu);
  for (const char* n : {"LevelSelection", "NewCityLevel"}) EXPECT_NE(engine.Catalogue().Find(n), nullptr) << n;
  EXPECT_EQ(names[names.size() - 2], TestDriveScene::kName);
  EXPECT_EQ(names.back(), LauncherScene::kName);
}

TEST(SceneRegistry, ARunThatSkipsTheMenuGetsTheSettingsDefaultsFirst) {
  for (const char* first : {"NewCityLevel", "TestDrive", "Launcher"}) {
    // A new store for each scene, so defaults written for one cannot hide their absence for the
    // next.
    platform::MemoryPreferenceStore store;
    SceneRegistry::PrepareStore(store, first);
    EXPECT_EQ(store.ReadInt("Music"), 1) << first;
    EXPECT_EQ(store.ReadInt("Sound"), 1) << first;
    EXPECT_EQ(store.ReadInt("SteeringWheel"), 1) << first;
    EXPECT_EQ(store.ReadInt("High"), 1) << first;
  }
  // The menu writes them itself, with what it shows; nothing is written ahead of it.
  for (const char* first : {"Splash", "MainMenu"}) {
    platform::MemoryPreferenceStore store;
    SceneRegistry::PrepareStore(store, first);
    EXPECT_TRUE(store.Keys().empty()) << first;
  }
  platform::MemoryPreferenceStore off;
  // A stored 0 is a choice, unlike an absent key, and must not be replaced by the default 1.
  off.WriteInt("Sound", 0);
  SceneRegistry::PrepareStore(off, "NewCityLevel");
  EXPECT_EQ(off.ReadInt("Sound"), 0) << "a stored choice is kept";
}

TEST_F(LauncherFixture, TheLauncherListsTheTenBusStopLevelsTheJourneysAndTheTestDrives) {
  EXPECT_EQ(engine.ActiveScene().Name(), LauncherScene::kName);
  const auto entries = LauncherScene::Entries(engine);
  // The 24 entries are bus-stop levels at 0 to 9, journeys at 10 to 19, the parking list at 20,
  // two test drives at 21 and 22, and the garage at 23. The tests below press buttons by these
  // indices.
  ASSERT_EQ(entries.size(), 24u);
  for (int n = 1; n <= 10; ++n) {
    const auto& e = entries[static_cast<std::size_t>(9 + n)];
    EXPECT_EQ(e.scene, SceneNames::kCityToCity) << n;
    EXPECT_EQ(e.cityLevel, n);
    // rfind from position 0 gives 0 only if the label starts with this text. The colon keeps
    // "Journey 1" from matching "Journey 10".
    EXPECT_EQ(e.label.rfind("Journey " + std::to_string(n) + ": ", 0), 0u) << e.label;
  }
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(entries[static_cast<std::size_t>(n - 1)].scene, SceneNames::kWithinCity);
    EXPECT_EQ(entries[static_cast<std::size_t>(n - 1)].withinCityLevel, n);
    EXPECT_NE(engine.Find("Play " + std::to_string(n - 1)), nullptr);
  }
  EXPECT_TRUE(entries[20].parkingList);
  EXPECT_EQ(entries[21].testDriveLevel, 0);
  EXPECT_EQ(entries[22].testDriveLevel, 1);
  EXPECT_EQ(entries[23].scene, SceneNames::kGarage);
  EXPECT_NE(engine.Find("Play 23"), nullptr);
  EXPECT_EQ(engine.Find("Play 24"), nullptr);
  EXPECT_FALSE(engine.Find("LoadingPanel")->ActiveSelf());
}

TEST_F(LauncherFixture, ABusStopButtonOpensItsLevelBehindTheLoadingBarAndIgnoresAnotherPress) {
  // Set to 0 so that the 3 checked below can only come from the press.
  CityLevels::WithinCityLoadLevel = 0;
  ASSERT_TRUE(PlayButton(2).Click());
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 3);
  EXPECT_TRUE(engine.Find("LoadingPanel")->ActiveSelf());
  // Prepared at once in the inline load mode: the bar is full before the scene replaces the list.
  EXPECT_FLOAT_EQ(engine.Find("LoadingBar")->GetComponent<engine::Image>()->FillAmount(), 1.0f);
  // Index 6 would choose level 7; the number must stay 3, and Level7 must be inactive once the
  // scene is open.
  PlayButton(6).Click();
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 3) << "a second press while loading changes nothing";
  EXPECT_EQ(engine.ActiveScene().Name(), LauncherScene::kName) << "loads wait for the next frame";
  engine.RunFrames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), SceneNames::kWithinCity);
  EXPECT_TRUE(engine.Find("Level3")->ActiveSelf());
  EXPECT_FALSE(engine.Find("Level1")->ActiveSelf());
  EXPECT_FALSE(engine.Find("Level7")->ActiveSelf());
}

TEST_F(LauncherFixture, AJourneyButtonOpensItsJourneyInTheCareerMode) {
  MenuManager::modeName.clear();
  // Journeys begin at index 10, so index 12 is journey 3.
  ASSERT_TRUE(PlayButton(12).Click());
  engine.RunFrames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), SceneNames::kCityToCity);
  EXPECT_EQ(CityLevels::CityLoadedLevel, 3);
  EXPECT_EQ(MenuManager::modeName, "CareerRide");
  EXPECT_TRUE(engine.Find("Level3")->ActiveSelf());
  EXPECT_FALSE(engine.Find("Level2")->ActiveSelf());
}

// The parking button shows the parking list in the free-ride mode; an open level's button loads it.
TEST_F(LauncherFixture, TheParkingButtonShowsTheParkingListWhoseLevelsOpenFreeRide) {
  MenuManager::modeName.clear();
  // Two levels won leave level 3 as the last open one and level 4 as the first locked one, so both
  // sides of the limit are tried.
  store.WriteInt("Level1", 2);
  ASSERT_TRUE(PlayButton(20).Click());
  EXPECT_EQ(MenuManager::modeName, "FreeRide");
  ASSERT_TRUE(engine.Find("ParkingLevelList")->ActiveSelf());
  auto button = [&](int n) { return engine.Find("ParkingLevel" + std::to_string(n))->GetComponent<engine::Button>(); };
  EXPECT_FALSE(button(4)->Click()) << "level 4 is locked with two levels won";
  ASSERT_TRUE(button(3)->Click());
  engine.RunFrames(2);
  ASSERT_EQ(engine.ActiveScene().Name(), SceneNames::kFreeRide);
  EXPECT_EQ(ParkingLevel::loadedlevel, 3);
  EXPECT_TRUE(engine.Find("Level3")->ActiveSelf());
  EXPECT_FALSE(engine.Find("Level1")->ActiveSelf());
  // These statics would outlive the fixture, so they are cleared for the tests that follow.
  ParkingLevel::loadedlevel = 0;
  MenuManager::modeName.clear();
}

TEST_F(LauncherFixture, AButtonOpensItsTestDriveWithTheBusAtThatLevelsStart) {
  // Index 22 is the second test drive, the one with the curve.
  ASSERT_TRUE(PlayButton(22).Click());
  EXPECT_EQ(engine.ActiveScene().Name(), LauncherScene::kName) << "loads wait for the next frame";
  engine.RunFrames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), TestDriveScene::kName);
  EXPECT_TRUE(engine.Find("CurveLevel")->ActiveSelf());
  EXPECT_FALSE(engine.Find("StraightLevel")->ActiveSelf());
  engine::SceneObject* bus = engine.FindWithTag("Player");
  ASSERT_NE(bus, nullptr);
  // Half a metre of tolerance leaves room for the bus to settle in the frame already run.
  EXPECT_NEAR((bus->Position() - TestDriveScene::Curve().start).Length(), 0.0f, 0.5f);
  EXPECT_EQ(bus->GetComponent<BusAutopilot>(), nullptr) << "the player drives";
}

TEST_F(LauncherFixture, TheGarageButtonStandsInForTheStoreButtonSoTheGarageLeadsToTheMenu) {
  // Cleared first, so that finding it true in the garage shows that the launcher's button set it.
  // The garage's select button then leads to the main menu.
  MenuManager::garagebol = false;
  ASSERT_TRUE(PlayButton(23).Click());
  engine.RunFrames(2);
  ASSERT_EQ(engine.ActiveScene().Name(), SceneNames::kGarage);
  EXPECT_TRUE(MenuManager::garagebol);
  ASSERT_TRUE(engine.Find("selectBusButton")->GetComponent<engine::Button>()->Click());
  engine.RunFrames(2);
  EXPECT_EQ(engine.ActiveScene().Name(), SceneNames::kMainMenu);
  MenuManager::garagebol = false;
  StoreManager::GaragetoMenu = false;
}

TEST_F(LauncherFixture, WithAutoplayTheAutopilotDrivesTheStraightRoadToItsMark) {
  // Switched on before the press, so it is already set when the test drive is built and its bus is
  // given an autopilot.
  Autoplay::enabled = true;
  PlayButton(21).Click();
  engine.RunFrames(1);
  auto* pilot = engine.FindWithTag("Player")->GetComponent<BusAutopilot>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->GetState(), BusAutopilot::State::kDriving);
  // The run ends on any state other than driving, or after 7200 frames, so the next check is still
  // needed to tell an arrival from another ending.
  EXPECT_TRUE(engine.RunUntil([&] { return pilot->GetState() != BusAutopilot::State::kDriving; }, 60 * 120));
  EXPECT_EQ(pilot->GetState(), BusAutopilot::State::kArrived) << pilot->Report();
}

// The one rule for every setting: on only when stored as 1 (a run opened on the launcher has had
// the defaults written first).
TEST_F(LauncherFixture, TheClickIsHeardOnlyWhileSoundIsStoredOn) {
  struct Case {
    const char* what;
    int sound;  // -1: absent
    unsigned clicks;
  };
  // The absent case has to come first: the store is shared by the three cases and nothing here
  // removes a key once written.
  for (const Case& c : {Case{"absent", -1, 0}, Case{"on", 1, 1}, Case{"off", 0, 0}}) {
    SCOPED_TRACE(c.what);
    if (c.sound >= 0) store.WriteInt("Sound", c.sound);
    // Loading the launcher again brings a new canvas whose play count starts at 0. Without that,
    // the one click heard in the "on" case would still be counted in the "off" case.
    engine.LoadSceneNow(LauncherScene::kName);
    PlayButton(0).Click();
    EXPECT_EQ(Clicks(), c.clicks);
  }
}

// A level's "menu" button (here from the pause panel) leads to the main menu.
TEST_F(LauncherFixture, ALevelsMenuButtonLeadsToTheMainMenu) {
  PlayButton(1).Click();
  engine.RunFrames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), SceneNames::kWithinCity);
  // Looks for the button below the named panel, and returns false if either is missing or the
  // button does not take the click.
  auto click = [&](const char* panel, const char* button) {
    engine::SceneObject* p = engine.Find(panel);
    engine::SceneObject* o = p != nullptr ? p->FindDescendant(button) : nullptr;
    auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    return b != nullptr && b->Click();
  };
  ASSERT_TRUE(click("GamePlayPanel", "PauseButton"));
  ASSERT_TRUE(click("PauseMenuPanel", "MenuButton"));
  EXPECT_TRUE(engine.Find("LoadingPanel")->ActiveSelf());
  EXPECT_TRUE(engine.RunUntil([&] { return engine.ActiveScene().Name() == SceneNames::kMainMenu; }, 10));
  EXPECT_NE(engine.Find("PlayButton"), nullptr);
  // The level's loading panel went away with its scene, so this name now finds the menu's own
  // panel, which must start hidden.
  EXPECT_FALSE(engine.Find("LoadingPanel")->ActiveSelf());
}
