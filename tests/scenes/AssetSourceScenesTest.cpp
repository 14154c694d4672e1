/*
 * Proves that scenes, menu, ads and level lists read their data from the asset source they are
 * given and not from disk. Tests fill an in-memory source with altered copies of the game's files,
 * or leave it empty, then open a level or start the game. Altered values show where the data came
 * from, and the source's read counts show how often it was asked. The empty source shows that a
 * missing file is named in the log while the game keeps running.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NewCityLevelFixture.h"
#include "engine/assets/MemoryAssetSource.h"
#include "game/ads/AdsManager.h"
#include "game/menu/MenuManager.h"
#include "scenes/AssetPaths.h"
#include "scenes/CarryOverObjects.h"
#include "scenes/LauncherScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/WithinCityLevelData.h"

namespace {

// The game's bus-stop level file with level 1's countdown changed, so a level read from it can be
// told from one read from the file on disk.
std::string WithinCityFileWithCountdown(double seconds) {
  // Starting from the real file keeps everything but the one countdown valid, so the level still
  // builds.
  const engine::AssetBytes game = AssetPaths::Files().Read(WithinCityLevelData::kAssetName);
  EXPECT_TRUE(game.ok()) << game.Error();
  nlohmann::json doc = nlohmann::json::parse(game.bytes);
  doc["levels"][0]["Timer"] = seconds;
  return doc.dump();
}

}  // namespace

TEST(AssetSourceScenes, ABusStopLevelIsBuiltFromTheBytesItsAssetSourceServes) {
  // Declared before the fixture, which holds its address, so that it is destroyed after it.
  engine::MemoryAssetSource assets;
  assets.Put(WithinCityLevelData::kAssetName, WithinCityFileWithCountdown(123.0));
  NewCityLevelFixture f(/*autoplay=*/false, {}, &assets);
  f.Open(1);
  EXPECT_EQ(assets.Reads(WithinCityLevelData::kAssetName), 1);
  EXPECT_EQ(f.Ui().levelUnavailablePanel, nullptr);
  EXPECT_TRUE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_TRUE(f.Shown(&f.Find("Level1")));
  EXPECT_FLOAT_EQ(f.Bus().timer, 123.0f);
}

TEST(AssetSourceScenes, AMissingLevelFileIsNamedAndTheLevelSaysItCannotBePlayed) {
  engine::MemoryAssetSource empty;
  NewCityLevelFixture f(/*autoplay=*/false, {}, &empty);
  f.Open(1);
  EXPECT_TRUE(engine::DebugLog::Contains(
      "memory:levels/within_city.json: cannot be read (No such file or directory)"));
  ASSERT_NE(f.Ui().levelUnavailablePanel, nullptr);
  EXPECT_TRUE(f.Shown(f.Ui().levelUnavailablePanel));
  const float timer = f.Bus().timer;
  f.Seconds(5);
  EXPECT_EQ(f.Bus().timer, timer) << "no countdown runs behind the notice";
}

// The game's start-up: every scene, the carry-over objects and the launcher read what the asset
// source the engine was given serves, not the files on disk.
struct AssetSourceStartUp : ::testing::Test {
  // The engine is a local of each test body and gets pointers to these two, so as fixture members
  // they outlive it.
  platform::MemoryPreferenceStore store;
  engine::MemoryAssetSource assets;
  AssetSourceStartUp() {
    // The carry-over flags are static and would otherwise leak from one test into the next, hence
    // the reset here and again in the destructor.
    CarryOverFlags::ResetToLaunchValues();
    engine::DebugLog::ClearCaptured();
  }
  ~AssetSourceStartUp() override { CarryOverFlags::ResetToLaunchValues(); }

  // Starts as the game does, with the source given to the engine first; opens the main menu.
  void Start(engine::Engine& game) {
    game.SetLoadMode(engine::Engine::LoadMode::kInline);
    game.Provide<platform::PreferenceStore>(&store);
    // The source has to be provided before the next two calls, because the carry-over objects and
    // the scenes look it up from the engine.
    game.Provide<engine::AssetSource>(&assets);
    CarryOverObjects::Create(game, "ads.json");
    SceneRegistry::RegisterAll(game);
    // A failed ASSERT returns from Start alone, which is why Start returns void.
    ASSERT_TRUE(game.LoadSceneNow(SceneNames::kMainMenu));
    game.RunFrames(2);
  }
};

TEST_F(AssetSourceStartUp, MenuAdsAndLevelListsComeFromTheProvidedSource) {
  nlohmann::json levels =
      nlohmann::json::parse(AssetPaths::Files().Read(WithinCityLevelData::kAssetName).bytes);
  // Erasing from the third entry on leaves two levels, the count expected from the launcher below.
  levels["levels"].erase(levels["levels"].begin() + 2, levels["levels"].end());
  assets.Put(WithinCityLevelData::kAssetName, levels.dump());
  assets.Put("menu.json",
             R"({"moreGamesLink": "https://example.test/more", "rateUsLink": "https://example.test/rate"})");
  assets.Put("ads.json", R"({"admobAppId": "from-memory"})");
  engine::Engine game;
  Start(game);

  auto* menu = game.FindComponent<MenuManager>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->moreGamesLink, "https://example.test/more");
  EXPECT_EQ(menu->rateUsLink, "https://example.test/rate");
  auto* ads = game.FindComponent<AdsManager>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->admobAppId, "from-memory");
  EXPECT_EQ(LauncherScene::WithinCityLevelCount(AssetPaths::Source(game)), 2);
  EXPECT_EQ(assets.Reads("menu.json"), 1);

  // The level scenes were registered with the same source.
  CityLevels::WithinCityLoadLevel = 1;
  ASSERT_TRUE(game.LoadSceneNow(SceneNames::kWithinCity));
  // Reads are counted from the start of the test, so this is the total for the level list and the
  // level scene together.
  EXPECT_EQ(assets.Reads(WithinCityLevelData::kAssetName), 2);
}

TEST_F(AssetSourceStartUp, AMissingConfigurationIsNamedAndTheGameGoesOn) {
  engine::Engine game;
  Start(game);
  EXPECT_TRUE(engine::DebugLog::Contains(
      "Ad configuration memory:ads.json: cannot be read (No such file or directory); ads stay off"));
  EXPECT_TRUE(
      engine::DebugLog::Contains("Menu configuration memory:menu.json: cannot be read (No such file or "
                                 "directory); the links stay empty"));
  EXPECT_NE(game.FindComponent<MenuManager>(), nullptr);
  // A level file that cannot be read counts as no levels and does not stop the launcher.
  EXPECT_EQ(LauncherScene::WithinCityLevelCount(AssetPaths::Source(game)), 0);
}
