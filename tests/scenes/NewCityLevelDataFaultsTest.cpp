/*
 * Plays bus-stop levels from a level file and checks how the level screen answers. One test
 * damages a single level and expects a panel that names the fault, a stopped countdown and a
 * playable next level. The other compares the heights of the engine lights and buttons on the
 * playing screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "NewCityLevelFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scenes/WithinCityLevelData.h"

namespace {

// The game's level file with one fault in level 3: a fifth front-door passenger.
std::string FileWithABrokenLevel3() {
  std::ifstream in(WithinCityLevelData::DefaultPath());
  nlohmann::json doc = nlohmann::json::parse(in);
  // Indexes count from 0, so [2] is level 3, and the fault text names the stop as stops[0].
  doc["levels"][2]["stops"][0]["frontDoor"] = 5;
  const auto path =
      std::filesystem::temp_directory_path() /
      ("within_city_broken_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
  // The unnamed stream is closed at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << doc.dump();
  return path.string();
}

}  // namespace

TEST(NewCityLevelDataFaults, ABrokenLevelSaysSoAndTheOthersStillPlay) {
  const std::string file = FileWithABrokenLevel3();
  NewCityLevelFixture f(/*autoplay=*/false, file);
  f.Open(3);
  ASSERT_NE(f.Ui().levelUnavailablePanel, nullptr);
  EXPECT_TRUE(f.Shown(f.Ui().levelUnavailablePanel));
  EXPECT_FALSE(f.Shown(f.Ui().gamePlayPanel));
  const std::string fault = "stops[0].frontDoor: 5 is outside 0..4";
  // The log line carries file name and level number before the fault; the panel shows the fault
  // alone.
  EXPECT_TRUE(engine::DebugLog::Contains(
      "Bus-stop level 3 cannot be played: " + std::filesystem::path(file).filename().string() +
      ": level 3: " + fault));
  engine::SceneObject* reason = f.Ui().levelUnavailablePanel->FindDescendant("Reason0");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->GetComponent<engine::Text>()->Value(), fault);

  // No countdown runs out behind it: the level is not reported as failed by time.
  const float timer = f.Bus().timer;
  // Ten seconds must leave the timer exactly as it was, whereas in level 4 one second already
  // lowers it.
  f.Seconds(10);
  EXPECT_EQ(f.Bus().timer, timer);
  EXPECT_FALSE(f.Shown(f.Bus().FailedRewardedPanel));
  EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  EXPECT_TRUE(f.Click("LevelUnavailablePanel", "MenuButton"));
  EXPECT_TRUE(f.Shown(f.Ui().loadingPanel));

  // Level 4 of the same file plays.
  f.Open(4);
  EXPECT_EQ(f.Ui().levelUnavailablePanel, nullptr);
  EXPECT_TRUE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_TRUE(f.Shown(&f.Find("Level4")));
  const float start = f.Bus().timer;
  f.Seconds(1);
  EXPECT_LT(f.Bus().timer, start);
  // Removed last, because level 4 is opened from the same file.
  std::filesystem::remove(file);
}

TEST(NewCityLevelDataFaults, EachEngineLightSitsBesideTheButtonWhoseChoiceItShows) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  // The middle between the lower and upper offsets: -40 and 20 would give -10.
  auto y = [](const engine::SceneObject* o) {
    const auto* r = o->GetComponent<engine::UiRect>();
    return (r->offsetMin.y + r->offsetMax.y) * 0.5f;
  };
  engine::SceneObject& hud = *f.Ui().gamePlayPanel;
  const float engineButton = y(hud.FindDescendant("EngineOnButton"));
  const float stopButton = y(hud.FindDescendant("EngineOffButton"));
  // Gives the height of the light that is on, or -1 for neither. engineOn is asked first and would
  // hide a second light, so both being on is checked separately below.
  auto lit = [&] {
    return f.Shown(f.Ui().engineOn)    ? y(f.Ui().engineOn)
           : f.Shown(f.Ui().engineOff) ? y(f.Ui().engineOff)
                                       : -1.0f;
  };
  EXPECT_EQ(lit(), engineButton) << "the engine runs when the level starts";
  ASSERT_TRUE(f.Click("GamePlayPanel", "EngineOffButton"));  // STOP
  EXPECT_EQ(lit(), stopButton);
  EXPECT_FALSE(f.Shown(f.Ui().engineOn) && f.Shown(f.Ui().engineOff));
  f.Seconds(3);
  ASSERT_TRUE(f.Click("GamePlayPanel", "EngineOnButton"));  // ENGINE
  EXPECT_EQ(lit(), engineButton);
}
