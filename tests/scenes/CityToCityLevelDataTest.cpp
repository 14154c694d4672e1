/*
 * Checks the loader of the city-to-city journeys against the game's own data file. One test loads
 * that file as it is and asserts on the whole set. The other reads it as a JSON tree, damages one
 * journey in memory and passes the text to Parse under the name "t.json", which is why the
 * expected errors begin with that name. A change to the data file therefore changes the input of
 * both tests.
 */
#include "scenes/CityToCityLevelData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// A file that cannot be opened gives empty text, on which json::parse throws, so the calling test
// ends with an exception.
json GameFile() {
  std::ifstream in(CityToCityLevelData::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

}  // namespace

TEST(CityToCityLevelData, TheGamesTenJourneysAreSoundAndGrowLonger) {
  std::vector<std::string> errors;
  const auto data = CityToCityLevelData::Load(CityToCityLevelData::DefaultPath(), errors);
  // The streamed errors.front() is evaluated only when the expectation fails, that is, when the
  // list has an entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(data.levels.size(), 10u);
  EXPECT_GE(data.towns.size(), 2u);
  bool bridge = false, rails = false;
  for (const auto& r : data.roads) {
    bridge = bridge || r.bridge;
    rails = rails || r.guardRails;
  }
  EXPECT_TRUE(bridge);
  EXPECT_TRUE(rails);
  for (int n = 1; n <= 10; ++n) {
    const auto* level = data.Find(n);
    ASSERT_NE(level, nullptr) << n;
    EXPECT_GT(level->Cash, 0);
    EXPECT_GT(level->stop.waiting, 0);
    EXPECT_EQ(level->finish.figures, 4);
  }
  EXPECT_GT(data.Find(10)->Timer, 2.5f * data.Find(1)->Timer) << "from a short run to a long journey";
}

// Each broken file drops the faulty level only, naming file, level and field.
TEST(CityToCityLevelData, ABrokenLevelIsDroppedAloneWithItsFieldNamed) {
  struct Case {
    const char* what;
    void (*breakIt)(json&);
    const char* message;
  };
  const Case cases[] = {
      {"countdown of 1e39", [](json& l) { l["Timer"] = 1e39; },
       "t.json: level 4: Timer: 1e+39 is outside 0..3600"},
      {"countdown of 0", [](json& l) { l["Timer"] = 0; }, "t.json: level 4: Timer: must be above 0"},
      {"no cash", [](json& l) { l.erase("Cash"); }, "t.json: level 4: Cash: missing (a whole number)"},
      {"stop off the path", [](json& l) { l["stop"]["mark"][0] = l["stop"]["mark"][0].get<double>() + 30; },
       "t.json: level 4: stop.mark: is "},
      {"finish before the stop", [](json& l) { l["finish"]["mark"] = l["spawn"]["position"]; },
       "t.json: level 4: finish.mark: comes before the previous mark along the path"},
      {"spawn far out", [](json& l) { l["spawn"]["position"][2] = 1e20; },
       "t.json: level 4: spawn.position: lies outside the map"},
      {"text for a number", [](json& l) { l["stop"]["waiting"] = "three"; },
       "t.json: level 4: stop.waiting: not a whole number"},
      {"a level number twice", [](json& l) { l["level"] = 3; }, "t.json: level 3: level: the same number as"},
      {"a path of one point", [](json& l) { l["path"] = json::array({l["path"][0]}); },
       "t.json: level 4: path: 1 points; needs 2..400"},
  };
  for (const Case& c : cases) {
    json file = GameFile();
    // Index 3 is the journey numbered 4. In the duplicate case it is renumbered 3, so the error
    // names level 3, yet Find(4) is still null because no entry carries that number.
    c.breakIt(file["levels"][3]);
    std::vector<std::string> errors;
    const auto data = CityToCityLevelData::Parse(file.dump(), "t.json", errors);
    ASSERT_FALSE(errors.empty()) << c.what;
    // rfind from position 0 tests for a prefix, so an expected message may stop before a measured
    // value, as "stop.mark: is " does.
    EXPECT_EQ(errors.front().rfind(c.message, 0), 0u) << c.what << ": " << errors.front();
    EXPECT_EQ(data.levels.size(), 9u) << c.what;
    EXPECT_EQ(data.Find(4), nullptr) << c.what;
    EXPECT_NE(data.Find(5), nullptr) << c.what;
  }
  std::vector<std::string> errors;
  EXPECT_TRUE(CityToCityLevelData::Parse("{ not json", "t.json", errors).levels.empty());
  EXPECT_EQ(errors, std::vector<std::string>{"t.json: not a JSON object"});
  // Emptied so that the next comparison sees the message of one call alone.
  errors.clear();
  EXPECT_TRUE(CityToCityLevelData::Load("/nonexistent/c.json", errors).levels.empty());
  EXPECT_EQ(errors,
            std::vector<std::string>{"/nonexistent/c.json: cannot be read (No such file or directory)"});
}
