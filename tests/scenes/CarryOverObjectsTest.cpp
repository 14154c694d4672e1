/*
 * Checks the objects that live outside any one scene: the ads manager and the Firebase handler.
 * Each test creates them from a configuration file and, where scene changes matter, loads an empty
 * level and runs frames. They must outlast the change, send their start events once, and cope with
 * a configuration that has bad fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "platform/MemoryAnalyticsSink.h"
#include "scenes/AssetPaths.h"
#include "scenes/CarryOverObjects.h"

namespace fs = std::filesystem;

TEST(CarryOverObjects, SurviveSceneChangesWithTheShippedConfiguration) {
  engine::Engine e;
  // The null callbacks make this a scene with no content of its own, enough to cause a scene
  // change.
  e.Catalogue().Add({"Level", nullptr, nullptr});
  CarryOverObjects::Create(e, AssetPaths::File("ads.json"));
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_TRUE(AdsManager::Instance->testMode);
  EXPECT_EQ(AdsManager::Instance->selectedBannerPosition, platform::AdPosition::kBottom);
  EXPECT_FALSE(AdsManager::Instance->VideoAdGameId.empty());
  e.LoadScene("Level");
  e.RunFrames(2);
  ASSERT_NE(AdsManager::Instance, nullptr);
  // Belonging to the carry-over scene is what keeps the manager alive when Level replaces the
  // active scene.
  EXPECT_EQ(&AdsManager::Instance->Object().GetScene(), &e.CarryOverScene());
  EXPECT_NE(FireBaseHandler::instance, nullptr);
  EXPECT_EQ(AdsManager::Instance->admobBannerId, AdsManager::kTestBannerId)
      << "test mode applied at the first frame";
}

TEST(CarryOverObjects, TheGameStartEventsAreSentOnceAtStartUp) {
  // Declared before the engine that points to it, so it is destroyed later.
  platform::MemoryAnalyticsSink sink;
  engine::Engine e;
  e.Provide<platform::AnalyticsSink>(&sink);
  e.Catalogue().Add({"Level", nullptr, nullptr});
  CarryOverObjects::Create(e, AssetPaths::File("ads.json"));
  e.LoadScene("Level");
  e.RunFrames(3);
  // Loading the scene a second time must not repeat the start events; the sink still holds two.
  e.LoadScene("Level");
  e.RunFrames(3);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"game_start", "Game Start"}));
  ASSERT_EQ(sink.Events().size(), 2u);
  ASSERT_EQ(sink.Events()[1].params.size(), 1u);
  EXPECT_EQ(sink.Events()[1].params[0].name, "Game Has Been Started");
}

TEST(CarryOverObjects, ABrokenConfigurationIsNamedAndLeavesAdsUnconfigured) {
  engine::DebugLog::ClearCaptured();
  // The process id keeps test processes running side by side from sharing one file.
  fs::path file = fs::temp_directory_path() / ("busroute-ads-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Create reads it. Both fields are bad in different ways, and both must be reported: the first
  // error does not end the reading.
  std::ofstream(file) << R"({"admobAppId": 5, "selectedBannerPosition": "sideways"})";
  engine::Engine e;
  CarryOverObjects::Create(e, file);
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_TRUE(AdsManager::Instance->admobAppId.empty());
  EXPECT_TRUE(engine::DebugLog::Contains("Ad configuration " + file.string() +
                                         ": field \"admobAppId\" has the wrong type"));
  EXPECT_TRUE(
      engine::DebugLog::Contains("Ad configuration " + file.string() +
                                 ": field \"selectedBannerPosition\" names no position (\"sideways\")"));
  fs::remove(file);
}
