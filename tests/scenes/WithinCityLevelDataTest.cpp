#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/WithinCityLevelData.h"

namespace {

// One good level, edited by each case.
nlohmann::json GoodLevel() {
  return nlohmann::json::parse(R"({
    "level": 1, "Timer": 300, "busStopsInLevel": 1, "walkingSpeed": 1.5,
    "spawn": {"position": [0, 0, 0], "heading": 0},
    "stops": [{"name": "BusStop1", "position": [0, 0, 90], "heading": 0,
               "rightBay": [0, 0, 81], "wrongBay": [4, 0, 81], "station": "A", "route": "R",
               "waiting": 2, "busTargets": [[2, 0, 95], [2, 0, 95], [2, 0, 95]],
               "dropTarget": [6, 0, 90], "frontDoor": 4, "boarding": 3, "cash": 30, "mark": [0, 0, 90]}],
    "finish": {"position": [0, 0, 200], "heading": 0, "figures": 3, "station": "T", "route": "F",
               "mark": [0, 0, 200]},
    "path": [[0, 0, 0], [0, 0, 220]]})");
}

std::vector<std::string> Faults(const nlohmann::json& level) {
  nlohmann::json doc;
  doc["levels"] = nlohmann::json::array({level});
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Parse(doc.dump(), "within_city.json", errors);
  EXPECT_EQ(data.has_value(), errors.empty());
  return errors;
}

}  // namespace

TEST(WithinCityLevelData, TheGameFileHoldsTenLevelsGrowingFromOneStopToSeven) {
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value()) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(data->levels.size(), 10u);
  EXPECT_EQ(data->levels.front().stops.size(), 1u);
  EXPECT_EQ(data->levels.back().stops.size(), 7u);
  for (std::size_t i = 1; i < data->levels.size(); ++i) {
    EXPECT_GE(data->levels[i].stops.size(), data->levels[i - 1].stops.size());
  }
  EXPECT_EQ(data->levels.back().stops.back().name, "BusStop7");
}

TEST(WithinCityLevelData, ABrokenLevelIsRefusedNamingFileLevelAndField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* fault;
  };
  const Case cases[] = {
      {"five leave by the front door", [](auto& l) { l["stops"][0]["frontDoor"] = 5; },
       "within_city.json: level 1: stops[0].frontDoor: 5 is outside 0..4"},
      {"a stop out of route order", [](auto& l) { l["stops"][0]["name"] = "BusStop2"; },
       "within_city.json: level 1: stops[0].name: is \"BusStop2\", expected \"BusStop1\""},
      {"a bus without a target", [](auto& l) { l["stops"][0]["busTargets"].erase(2); },
       "within_city.json: level 1: stops[0].busTargets: has 2 entries; every one of the 3 buses needs one"},
      {"eight stops",
       [](auto& l) {
         for (int i = 0; i < 7; ++i) l["stops"].push_back(l["stops"][0]);
       },
       "within_city.json: level 1: stops: must be a list of 1 to 7 stops"},
      {"a count that disagrees", [](auto& l) { l["busStopsInLevel"] = 2; },
       "within_city.json: level 1: busStopsInLevel: 2 but the level lists 1 stops"},
      {"no countdown", [](auto& l) { l.erase("Timer"); },
       "within_city.json: level 1: Timer: missing (a number)"},
      {"a text for a number", [](auto& l) { l["stops"][0]["cash"] = "30"; },
       "within_city.json: level 1: stops[0].cash: not a whole number"},
      {"a mark off the path",
       [](auto& l) {
         l["stops"][0]["mark"] = {3, 0, 90};
       },
       "within_city.json: level 1: stops[0].mark: is 3.000000 m from the path"},
      {"the finish before the stop",
       [](auto& l) {
         l["finish"]["mark"] = {0, 0, 50};
       },
       "within_city.json: level 1: finish.mark: comes before the previous mark along the path"},
      {"a bad point",
       [](auto& l) {
         l["spawn"]["position"] = {0, 0};
       },
       "within_city.json: level 1: spawn.position: not a point [x, y, z]"},
  };
  EXPECT_TRUE(Faults(GoodLevel()).empty());
  for (const auto& c : cases) {
    nlohmann::json level = GoodLevel();
    c.edit(level);
    auto errors = Faults(level);
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.fault), errors.end())
        << c.what << ": " << (errors.empty() ? "(none)" : errors.front());
  }
}

TEST(WithinCityLevelData, UnreadableFilesAndWrongShapesAreReportedWithoutThrowing) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"{ not json", "bad.json: not valid JSON"},
      {"[1, 2]", "bad.json: levels: missing (a list of levels)"},
      {R"({"levels": [7]})", "bad.json: level 1: level: not an object"},
      {R"({"levels": [{}]})", "bad.json: level 1: level: missing (a whole number)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(WithinCityLevelData::Parse(c.text, "bad.json", errors).has_value()) << c.text;
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.fault), errors.end())
        << c.text << ": " << (errors.empty() ? "(none)" : errors.front());
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(WithinCityLevelData::Load("/nonexistent/within_city.json", errors).has_value());
  EXPECT_EQ(errors, (std::vector<std::string>{"/nonexistent/within_city.json: cannot be read"}));
}
