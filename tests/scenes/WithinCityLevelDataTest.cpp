/*
 * Checks WithinCityLevelData from two sides: the level file at the default path must hold ten
 * distinct, consistent levels, and JSON built in memory must be accepted or refused with exact
 * messages. The built documents start from one good level, get an edit, and go through Parse as
 * text. Refusal has two depths: a document without a list of levels gives no data at all, while a
 * faulty level is only left out of the playable ones, with its reasons kept. Each test fills its
 * own error list, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "scenes/WithinCityLevelData.h"

namespace {

// One good level, edited by each case.
nlohmann::json GoodLevel() {
  // The values depend on one another, so change them together: busStopsInLevel equals the number
  // of stops, each stop has three busTargets, and the marks at z 90 and 200 lie in that order on
  // the straight path from z 0 to 220. frontDoor sits at its upper limit of 4.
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

// Wraps one level in a document and returns the errors Parse reports for it. It also checks that
// the level is either playable or rejected, never both. The rejection is looked up under number 1,
// so an edited level must keep that number.
std::vector<std::string> Faults(const nlohmann::json& level) {
  nlohmann::json doc;
  doc["levels"] = nlohmann::json::array({level});
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Parse(doc.dump(), "within_city.json", errors);
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void; the if below
  // therefore guards the access.
  EXPECT_TRUE(data.has_value());
  if (data) {
    EXPECT_EQ(data->levels.size(), errors.empty() ? 1u : 0u);
    EXPECT_EQ(data->rejected.count(1), errors.empty() ? 0u : 1u);
  }
  return errors;
}

// Sideways part of v for a bus with this heading in degrees. Heading 0 faces +z, so the result is
// v.x; heading 90 faces +x, so it is -v.z. Positive means right, negative left.
float Lateral(const engine::Vec3& v, float heading) {
  const float rad = heading * 3.14159265f / 180.0f;
  return v.x * std::cos(rad) - v.z * std::sin(rad);  // along the bus's right
}

}  // namespace

TEST(WithinCityLevelData, TheGameFileHoldsTenLevelsGrowingFromOneStopToSeven) {
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
  // Stops here when loading failed, before data is dereferenced, and prints the first error;
  // front() on an empty list would be undefined.
  ASSERT_TRUE(data.has_value()) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(data->levels.size(), 10u);
  EXPECT_EQ(data->levels.front().stops.size(), 1u);
  EXPECT_EQ(data->levels.back().stops.size(), 7u);
  for (std::size_t i = 1; i < data->levels.size(); ++i) {
    // Equal counts pass: a level may repeat its predecessor's number of stops but not have fewer.
    EXPECT_GE(data->levels[i].stops.size(), data->levels[i - 1].stops.size());
  }
  EXPECT_EQ(data->levels.back().stops.back().name, "BusStop7");
  EXPECT_TRUE(data->rejected.empty());
}

TEST(WithinCityLevelData, TheTenLevelsAreTenDrivesWithTheRightBayAtTheKerb) {
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value());
  std::set<std::pair<int, int>> spawns, stopsAt;
  std::set<std::vector<std::pair<int, int>>> paths;
  for (const auto& level : data->levels) {
    SCOPED_TRACE("level " + std::to_string(level.number));
    // Rounds to whole metres and ignores height, so two points that differ by a few centimetres
    // normally count as the same place.
    auto key = [](const engine::Vec3& p) {
      return std::make_pair(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z)));
    };
    // insert gives false in second when the key is already there, which is how a repeated spawn or
    // path shows up.
    EXPECT_TRUE(spawns.insert(key(level.spawn)).second) << "a spawn of its own";
    std::vector<std::pair<int, int>> path;
    for (const auto& p : level.path) path.push_back(key(p));
    EXPECT_TRUE(paths.insert(path).second) << "a route of its own";
    for (const auto& stop : level.stops) {
      // Stops of different levels lie at least a block apart: they are in different streets.
      for (const auto& other : stopsAt) {
        EXPECT_GT(std::hypot(stop.mark.x - static_cast<float>(other.first),
                             stop.mark.z - static_cast<float>(other.second)),
                  20.0f)
            << stop.name;
      }
      // The bus halts in the right bay, which lies between the wrong bay (the traffic lane) and
      // the pavement where the passengers walk.
      const float right = Lateral(stop.rightBay - stop.mark, stop.heading);
      const float wrong = Lateral(stop.wrongBay - stop.mark, stop.heading);
      const float pavement = Lateral(stop.dropTarget - stop.mark, stop.heading);
      // Only the sideways offset from the mark is tested; the bay may lie ahead of the mark or
      // behind it.
      EXPECT_NEAR(right, 0.0f, 0.1f) << stop.name;
      EXPECT_GT(std::fabs(wrong - right), 3.0f) << stop.name;
      // Absolute distances let this hold for either side. With the right bay at 0, the wrong bay
      // at -4 and the pavement at 3, it compares 3 with 7.
      EXPECT_LT(std::fabs(pavement - right), std::fabs(pavement - wrong)) << stop.name;
    }
    // Added only after the whole level is checked, so stops are compared with those of earlier
    // levels and not with their own neighbours.
    for (const auto& stop : level.stops) stopsAt.insert(key(stop.mark));
  }
}

TEST(WithinCityLevelData, OnlyTheBrokenLevelIsRefusedAndTheOthersStayPlayable) {
  nlohmann::json doc;
  doc["levels"] = nlohmann::json::array({GoodLevel(), GoodLevel(), GoodLevel()});
  // GoodLevel always carries number 1, so the copies need numbers of their own for the lookups
  // below.
  doc["levels"][1]["level"] = 2;
  doc["levels"][2]["level"] = 3;
  doc["levels"][1]["stops"][0]["frontDoor"] = 5;
  std::vector<std::string> errors;
  auto data = WithinCityLevelData::Parse(doc.dump(), "within_city.json", errors);
  ASSERT_TRUE(data.has_value());
  // listed counts the refused level too, unlike levels.
  EXPECT_EQ(data->listed, 3);
  ASSERT_EQ(data->levels.size(), 2u);
  EXPECT_NE(data->Find(1), nullptr);
  EXPECT_EQ(data->Find(2), nullptr);
  // Find goes by level number, not by index: level 3 is now second in levels. ASSERT protects the
  // dereference that follows.
  ASSERT_NE(data->Find(3), nullptr);
  EXPECT_EQ(data->Find(3)->Timer, 300.0f);
  // The level is named by its number, but the stop by an index from 0.
  const std::vector<std::string> why{"within_city.json: level 2: stops[0].frontDoor: 5 is outside 0..4"};
  EXPECT_EQ(data->WhyNotPlayable(2), why);
  EXPECT_EQ(errors, why);
  EXPECT_TRUE(data->WhyNotPlayable(3).empty());
  // A number that was never listed gets a reason of its own, distinct from that of a refused
  // level.
  EXPECT_EQ(data->WhyNotPlayable(4),
            std::vector<std::string>{"the level file lists 3 bus-stop levels; there is no level 4"});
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
         // Seven copies added to the existing stop make eight, one above the limit.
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
         // The path runs along x = 0, so x = 3 puts the mark exactly 3 m off it.
         l["stops"][0]["mark"] = {3, 0, 90};
       },
       "within_city.json: level 1: stops[0].mark: is 3.000000 m from the path"},
      {"the finish before the stop",
       [](auto& l) {
         // This point is on the path, but 50 m along it, before the stop's mark at 90 m.
         l["finish"]["mark"] = {0, 0, 50};
       },
       "within_city.json: level 1: finish.mark: comes before the previous mark along the path"},
      {"a bad point",
       [](auto& l) {
         l["spawn"]["position"] = {0, 0};
       },
       "within_city.json: level 1: spawn.position: not a point [x, y, z]"},
      // Numbers are finite and within what a level can hold.
      {"a countdown that is infinity as a float", [](auto& l) { l["Timer"] = 1e39; },
       "within_city.json: level 1: Timer: 1e+39 is outside 0..3600"},
      {"a countdown past the minutes' range", [](auto& l) { l["Timer"] = 2.2e9; },
       "within_city.json: level 1: Timer: 2.2e+09 is outside 0..3600"},
      {"a countdown of 0", [](auto& l) { l["Timer"] = 0; },
       "within_city.json: level 1: Timer: must be above 0"},
      {"a negative walking speed", [](auto& l) { l["walkingSpeed"] = -1; },
       "within_city.json: level 1: walkingSpeed: -1 is outside 0..10"},
      {"a spawn far outside the city",
       [](auto& l) {
         l["spawn"]["position"] = {1e20, 0, 0};
       },
       "within_city.json: level 1: spawn.position: lies outside the city (|x|, |z| at most 2000 m, y within "
       "-10..50)"},
      {"a heading of 1e20", [](auto& l) { l["stops"][0]["heading"] = 1e20; },
       "within_city.json: level 1: stops[0].heading: 1e+20 is outside -360..360"},
      {"a mark far away",
       [](auto& l) {
         l["stops"][0]["mark"] = {0, 0, 1e20};
       },
       "within_city.json: level 1: stops[0].mark: lies outside the city (|x|, |z| at most 2000 m, y within "
       "-10..50)"},
      {"a path point far away",
       [](auto& l) {
         // x and z stay in range; the height alone breaks the limit.
         l["path"][1] = {0, 1e30, 220};
       },
       "within_city.json: level 1: path[1]: lies outside the city (|x|, |z| at most 2000 m, y within "
       "-10..50)"},
      {"too many passengers boarding", [](auto& l) { l["stops"][0]["boarding"] = 2000000000; },
       "within_city.json: level 1: stops[0].boarding: 2000000000 is outside 0..1000"},
  };
  // The unedited level must be free of faults, or the cases below would not show that their edit
  // caused the error.
  EXPECT_TRUE(Faults(GoodLevel()).empty());
  for (const auto& c : cases) {
    // A fresh copy for each case keeps edits from adding up.
    nlohmann::json level = GoodLevel();
    c.edit(level);
    auto errors = Faults(level);
    // Looks for the expected message among all of them, since one edit may upset several rules:
    // eight stops also disagree with busStopsInLevel, still 1.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.fault), errors.end())
        << c.what << ": " << (errors.empty() ? "(none)" : errors.front());
  }
}

TEST(WithinCityLevelData, UnreadableFilesAndWrongShapesAreReportedWithoutThrowing) {
  struct Case {
    const char* text;
    bool fileUsable;  // a list of levels, even if none of them can be played
    const char* fault;
  };
  // The last two entries carry no level number, yet their messages must still say level 1.
  const Case cases[] = {
      {"{ not json", false, "bad.json: not valid JSON"},
      {"[1, 2]", false, "bad.json: levels: missing (a list of levels)"},
      {R"({"levels": [7]})", true, "bad.json: level 1: level: not an object"},
      {R"({"levels": [{}]})", true, "bad.json: level 1: level: missing (a whole number)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    auto data = WithinCityLevelData::Parse(c.text, "bad.json", errors);
    EXPECT_EQ(data.has_value(), c.fileUsable) << c.text;
    if (data) {
      EXPECT_TRUE(data->levels.empty()) << c.text;
    }
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.fault), errors.end())
        << c.text << ": " << (errors.empty() ? "(none)" : errors.front());
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(WithinCityLevelData::Load("/nonexistent/within_city.json", errors).has_value());
  // The whole list is compared, so exactly one error is allowed. Its ending is the system's own
  // text for a missing file and depends on the platform's wording.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "/nonexistent/within_city.json: cannot be read (No such file or directory)"}));
}
