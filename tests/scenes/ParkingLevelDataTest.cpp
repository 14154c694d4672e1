/*
 * Checks the reader of the parking levels against the game's own file and against copies of it
 * damaged in one place. The good file must load with its levels numbered in order and the cash
 * never falling. Each damaged copy goes through Parse as text, which must return no data and
 * report the exact line expected. Text that is not JSON and a path that cannot be read are tried
 * last.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/ParkingLevelData.h"

namespace {

// Reads the file anew on each call, so a caller may damage its copy without touching another's. If
// the file cannot be read the text is empty and parse throws, which fails the test.
nlohmann::json GameFile() {
  std::ifstream in(ParkingLevelData::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

}  // namespace

// The game's file holds twenty valid levels, each harder than a straight bay in some way after the
// first: more obstacles, or a turn, as the level number grows.
TEST(ParkingLevelData, TheGameFileHoldsTwentyValidLevels) {
  std::vector<std::string> errors;
  auto data = ParkingLevelData::Load(ParkingLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value()) << (errors.empty() ? "" : errors.front());
  // Asserted, not just expected, because the loop below indexes twenty entries.
  ASSERT_EQ(data->levels.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(data->levels[i].number, static_cast<int>(i) + 1);
    EXPECT_FALSE(data->levels[i].obstacles.empty());
    if (i > 0) {
      // Equal cash on neighbouring levels is accepted; only a drop fails. The first level has none
      // before it to compare with.
      EXPECT_GE(data->levels[i].cash, data->levels[i - 1].cash);
    }
  }
}

// Each broken level is refused with a line naming the file, the level and the field.
TEST(ParkingLevelData, BrokenLevelsAreNamedByFileLevelAndField) {
  using nlohmann::json;
  // breakIt gets the array of levels, whose indices start at 0, while the expected line counts
  // from 1: damage to l[2] is reported as level 3.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* line;
  };
  const Case cases[] = {
      {"no cash", [](json& l) { l[2].erase("cash"); },
       "parking.json: level 3: cash: missing (a whole number)"},
      {"cash as text", [](json& l) { l[0]["cash"] = "lots"; },
       "parking.json: level 1: cash: not a whole number"},
      {"level out of order", [](json& l) { l[4]["level"] = 6; },
       "parking.json: level 5: level: is 6; levels must be numbered 1, 2, ... in order"},
      {"unknown kind", [](json& l) { l[1]["obstacles"][0]["kind"] = "tree"; },
       "parking.json: level 2: obstacles[0].kind: \"tree\" is not barrier, cone, block or bus"},
      {"obstacle in the bay", [](json& l) { l[0]["obstacles"][0]["position"] = l[0]["bay"]["position"]; },
       "parking.json: level 1: obstacles[0]: is in the way of the bus parked in the bay"},
      {"obstacle at the spawn", [](json& l) { l[6]["obstacles"][1]["position"] = l[6]["spawn"]["position"]; },
       "parking.json: level 7: obstacles[1]: is in the way of the bus at its spawn"},
      {"bad point",
       [](json& l) {
         // Two numbers where a point needs three.
         l[3]["bay"]["position"] = json::array({1, 2});
       },
       "parking.json: level 4: bay.position: not a point [x, y, z]"},
      {"blocked way in",
       [](json& l) {
         // Copying the bay's position lines the obstacle up with the bay; the next step moves it
         // 14 m back along z. There it is clear of the parked bus but still on its way in, so the
         // complaint differs from that of an obstacle in the bay.
         l[0]["obstacles"][0]["position"] = l[0]["bay"]["position"];
         l[0]["obstacles"][0]["position"][2] = l[0]["bay"]["position"][2].get<float>() - 14.0f;
       },
       "parking.json: level 1: obstacles[0]: is in the way of the straight run into the bay"},
      {"reverse not a flag", [](json& l) { l[8]["bay"]["reverse"] = "yes"; },
       "parking.json: level 9: bay.reverse: not true or false"},
      {"nineteen levels", [](json& l) { l.erase(19); }, "parking.json: levels: 19 levels; there must be 20"},
      // Numbers a float cannot hold, or places no bus can reach, would put the bus at infinity.
      {"heading beyond a float", [](json& l) { l[5]["spawn"]["heading"] = 1e39; },
       "parking.json: level 6: spawn.heading: 1e+39 is outside -360..360"},
      {"cone far off the map", [](json& l) { l[2]["obstacles"][0]["position"][0] = 1e7; },
       "parking.json: level 3: obstacles[0].position: lies outside the map (|x|, |z| at most 5000 m, y "
       "within "
       "-50..200)"},
      {"a kind left empty", [](json& l) { l[1]["obstacles"][0]["kind"] = ""; },
       "parking.json: level 2: obstacles[0].kind: is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = GameFile();
    c.breakIt(doc["levels"]);
    std::vector<std::string> errors;
    // The name passed here is only the label that opens each error line; the content comes from
    // the dumped document.
    EXPECT_FALSE(ParkingLevelData::Parse(doc.dump(), "parking.json", errors).has_value());
    // Searches the list instead of comparing it whole, since one piece of damage may give rise to
    // further lines.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.line), errors.end())
        << (errors.empty() ? "no error" : errors.front());
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(ParkingLevelData::Parse("{ levels: ", "parking.json", errors).has_value());
  // Without a readable document there are no levels to examine, so this must be the only line.
  EXPECT_EQ(errors, std::vector<std::string>{"parking.json: not valid JSON"});
  errors.clear();
  EXPECT_FALSE(ParkingLevelData::Load("/nonexistent/parking.json", errors).has_value());
  EXPECT_EQ(errors, std::vector<std::string>{
                        "/nonexistent/parking.json: cannot be read (No such file or directory)"});
}
