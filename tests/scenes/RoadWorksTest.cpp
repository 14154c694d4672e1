#include <gtest/gtest.h>

#include "NewCityLevelFixture.h"
#include "engine/math/Quat.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hazards/BusParkingComplete.h"
#include "scenes/WithinCityLevelData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

// Bus-stop level 9 has two road-works barriers in the opposite lane. A bus driven straight through
// both: the first touch is forgiven and flashes the barrier; the second stops and freezes the bus,
// and the level's fail panel follows 3 s later, once, with nothing credited.
TEST(RoadWorks, TheSecondTouchFailsABusStopLevel) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.store.WriteInt("Cash", 400);
  f.Open(9);
  std::vector<std::string> errors;
  const auto data = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value());
  const auto* level = data->Find(9);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->roadWorks.size(), 2u);
  const engine::Vec3 first = level->roadWorks[0];
  engine::SceneObject& bus = f.Bus().Object();
  bus.SetPositionAndRotation(first - engine::Vec3{0, 0, 14.0f},
                             engine::Quat::AngleAxis(0.0f, engine::Vec3::Up()));
  auto* car = bus.GetComponent<engine::VehicleController>();
  ASSERT_NE(car, nullptr);
  f.Seconds(1.0);
  auto* counter = bus.Child(0)->GetComponent<BusParkingComplete>();
  ASSERT_NE(counter, nullptr);
  const bool failed = f.engine.RunUntil(
      [&] {
        car->Input().throttle = car->ControlEnabled() ? 0.7f : 0.0f;
        return !car->ControlEnabled();
      },
      static_cast<int>(30.0 / NewCityLevelFixture::kFrame), NewCityLevelFixture::kFrame);
  ASSERT_TRUE(failed) << "the bus never reached the second barrier";
  EXPECT_EQ(counter->counter, 1);
  EXPECT_EQ(engine::DebugLog::Count("REPEAT 1"), 1);
  EXPECT_NEAR(bus.Position().z, level->roadWorks[1].z - 6.0f, 2.5f) << "stopped at the second barrier";
  f.Seconds(2.9);
  EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  f.Seconds(0.2);
  EXPECT_TRUE(f.Shown(f.Ui().lvlFailPanel));
  EXPECT_EQ(f.Ui().failReasonText->Value(), "You hit the road works twice") << "not the countdown";
  EXPECT_TRUE(BusManager::levelEnd.Failed());
  f.Seconds(10.0);
  EXPECT_FALSE(f.Shown(f.Ui().lvlCompletePanel));
  EXPECT_EQ(f.store.ReadInt("Cash"), 400);
  EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 0);
}

// Road works must stand clear of the driven line; one on it is refused with its level and index.
TEST(RoadWorks, RoadWorksOnThePathAreRefused) {
  std::vector<std::string> errors;
  const auto data = WithinCityLevelData::Load(WithinCityLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value());
  std::ifstream in(WithinCityLevelData::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str());
  auto& level = doc["levels"][2];
  level["roadWorks"] = nlohmann::json::array({level["path"][0]});
  errors.clear();
  const auto parsed = WithinCityLevelData::Parse(doc.dump(), "within_city.json", errors);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Find(3), nullptr);
  const auto why = parsed->WhyNotPlayable(3);
  EXPECT_NE(
      std::find(why.begin(), why.end(),
                "within_city.json: level 3: roadWorks[0]: is 0.000000 m from the path; at least 3.000000 m"),
      why.end())
      << (why.empty() ? "" : why.front());
}
