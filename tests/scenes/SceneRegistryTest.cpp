#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/garage/StoreManager.h"
#include "game/route/Autoplay.h"
#include "game/route/BusAutopilot.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/LauncherScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

namespace {

struct LauncherFixture : ::testing::Test {
  engine::Engine engine;
  platform::MemoryPreferenceStore store;

  LauncherFixture() {
    StoreManager::selectedBus = 0;
    TestDriveStarter::level = 0;
    Autoplay::enabled = false;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    SceneRegistry::RegisterAll(engine);
    engine.LoadSceneNow(SceneRegistry::FirstScene(engine));
  }
  ~LauncherFixture() override { Autoplay::enabled = false; }

  engine::Button& PlayButton(int i) {
    engine::SceneObject* o = engine.Find("Play " + std::to_string(i));
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<engine::Button>();
  }
  unsigned Clicks() { return engine.Find("Canvas")->GetComponent<engine::AudioSource>()->PlayCount(); }
};

}  // namespace

TEST_F(LauncherFixture, TheLauncherOpensFirstAndListsTheTestDrives) {
  const auto names = engine.Catalogue().Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], LauncherScene::kName);
  EXPECT_EQ(names[1], TestDriveScene::kName);
  EXPECT_EQ(engine.ActiveScene().Name(), LauncherScene::kName);
  const auto entries = LauncherScene::Entries(engine);
  ASSERT_EQ(entries.size(), 2u) << "no bus-stop levels while NewCityLevel has no builder";
  EXPECT_EQ(entries[1].testDriveLevel, 1);
  EXPECT_EQ(engine.Find("Play 2"), nullptr);
}

TEST_F(LauncherFixture, AButtonOpensItsTestDriveWithTheBusAtThatLevelsStart) {
  ASSERT_TRUE(PlayButton(1).Click());
  EXPECT_EQ(engine.ActiveScene().Name(), LauncherScene::kName) << "loads wait for the next frame";
  engine.RunFrames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), TestDriveScene::kName);
  EXPECT_TRUE(engine.Find("CurveLevel")->ActiveSelf());
  EXPECT_FALSE(engine.Find("StraightLevel")->ActiveSelf());
  engine::SceneObject* bus = engine.FindWithTag("Player");
  ASSERT_NE(bus, nullptr);
  EXPECT_NEAR((bus->Position() - TestDriveScene::Curve().start).Length(), 0.0f, 0.5f);
  EXPECT_EQ(bus->GetComponent<BusAutopilot>(), nullptr) << "the player drives";
}

TEST_F(LauncherFixture, WithAutoplayTheAutopilotDrivesTheStraightRoadToItsMark) {
  Autoplay::enabled = true;
  PlayButton(0).Click();
  engine.RunFrames(1);
  auto* pilot = engine.FindWithTag("Player")->GetComponent<BusAutopilot>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->GetState(), BusAutopilot::State::kDriving);
  EXPECT_TRUE(engine.RunUntil([&] { return pilot->GetState() != BusAutopilot::State::kDriving; }, 60 * 120));
  EXPECT_EQ(pilot->GetState(), BusAutopilot::State::kArrived) << pilot->Report();
}

TEST_F(LauncherFixture, TheClickIsHeardOnlyWhileSoundIsOnOrNotYetStored) {
  struct Case {
    const char* what;
    int sound;  // -1: absent
    unsigned clicks;
  };
  for (const Case& c : {Case{"absent", -1, 1}, Case{"on", 1, 1}, Case{"off", 0, 0}}) {
    SCOPED_TRACE(c.what);
    if (c.sound >= 0) store.WriteInt("Sound", c.sound);
    engine.LoadSceneNow(LauncherScene::kName);
    PlayButton(0).Click();
    EXPECT_EQ(Clicks(), c.clicks);
  }
}
