#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/BusManager.h"
#include "game/route/WithInCity.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "scenes/AssetPaths.h"
#include "scenes/CarryOverObjects.h"
#include "scenes/GameServices.h"
#include "scenes/SceneRegistry.h"

namespace fs = std::filesystem;

namespace {

// The desktop game as GameApp runs it: its services with their ad stand-ins, the carried-over ad
// manager, the whole scene catalogue, and frames through GameServices::Advance.
struct DesktopRun {
  fs::path dir = fs::temp_directory_path() / ("busroute-adsuspend-" + std::to_string(::getpid()));
  GameServices services{{(fs::remove_all(dir), dir), false, false}};
  engine::Engine engine;
  static constexpr float kFrame = 1.0f / 60.0f;

  DesktopRun() {
    CarryOverFlags::ResetToLaunchValues();
    services.ProvideTo(engine);
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    CarryOverObjects::Create(engine, AssetPaths::File("ads.json"));
    SceneRegistry::RegisterAll(engine);
  }
  ~DesktopRun() { fs::remove_all(dir); }

  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) services.Advance(engine, kFrame);
  }
  bool Click(const std::string& panel, const std::string& button) {
    engine::SceneObject* p = engine.Find(panel);
    engine::SceneObject* o = p != nullptr ? p->FindDescendant(button) : nullptr;
    auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    return b != nullptr && b->Click();
  }
  // Runs until the full-screen ad has gone; the seconds it stayed.
  double UntilAdCloses() {
    double s = 0.0;
    while (services.GameSuspended() && s < 60.0) {
      Seconds(kFrame);
      s += kFrame;
    }
    return s;
  }
};

}  // namespace

// A full-screen ad (here the one a restart shows) suspends the game: no game time, no countdown,
// while it is on screen, and the level goes on from where it was once it closes.
TEST(AdSuspendsGame, TheCountdownAndGameTimeStandStillUnderAFullScreenAdAndResumeAfter) {
  DesktopRun run;
  CityLevels::WithinCityLoadLevel = 1;
  run.engine.LoadSceneNow(SceneNames::kWithinCity);
  run.Seconds(4.0);  // the ad networks start and load their placements
  ASSERT_NE(BusManager::instance, nullptr);
  ASSERT_FALSE(run.services.GameSuspended());

  ASSERT_TRUE(run.Click("GamePlayPanel", "PauseButton"));
  run.Seconds(0.5);
  run.UntilAdCloses();  // the pause's own ad, if one was shown
  ASSERT_TRUE(run.Click("PauseMenuPanel", "RestartButton"));
  ASSERT_TRUE(run.services.GameSuspended()) << "a restart shows a full-screen ad";
  const double gameTime = run.engine.Clock().GameTime();
  run.Seconds(2.0);
  EXPECT_EQ(run.engine.Clock().GameTime(), gameTime) << "game time ran under the ad";
  const double shown = run.UntilAdCloses() + 2.0;
  EXPECT_GT(shown, 3.0);
  EXPECT_FALSE(run.services.GameSuspended());

  // The restarted level starts its countdown only now, with the ad gone.
  run.Seconds(1.0);
  ASSERT_NE(BusManager::instance, nullptr);
  const float full = BusManager::instance->timer;
  run.Seconds(2.0);
  EXPECT_NEAR(full - BusManager::instance->timer, 2.0f, 0.1f) << "the countdown runs again after the ad";
  const auto* level = run.engine.FindComponent<WithInCity>();
  ASSERT_NE(level, nullptr);
  EXPECT_NEAR(full, level->Timer - 1.0f, 0.2f) << "the restarted level's countdown lost time to the ad";
}
