#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FreeRideFixture.h"
#include "engine/ui/Text.h"
#include "scenes/ParkingLevelData.h"

namespace {

// Under the sanitizers the run is slow: park the first level, a reversing, a parallel and the last.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllLevels = false;
#else
constexpr bool kAllLevels = true;
#endif

const ParkingLevelData& Levels() {
  static const ParkingLevelData data = [] {
    std::vector<std::string> errors;
    auto d = ParkingLevelData::Load(ParkingLevelData::DefaultPath(), errors);
    EXPECT_TRUE(d.has_value()) << (errors.empty() ? "" : errors.front());
    return d.value_or(ParkingLevelData{});
  }();
  return data;
}

bool Ended(FreeRideFixture& f) {
  return f.Shown(f.Ui().lvlCompletePanel) || f.Shown(f.Ui().lvlFailPanel) ||
         f.Pilot()->GetState() == ParkingAutopilot::State::kStuck;
}

}  // namespace

// Each parking level parked by the machine driver with a player's inputs (pedals, steering, the
// drive and reverse buttons) to the complete panel: the reward credited once, the progress
// advanced, no obstacle touched.
TEST(FreeRidePlay, AutopilotParksEveryLevel) {
  ASSERT_EQ(Levels().levels.size(), 20u);
  for (const auto& level : Levels().levels) {
    const int n = level.number;
    if (!kAllLevels && n != 1 && n != 10 && n != 12 && n != 20) continue;
    SCOPED_TRACE("parking level " + std::to_string(n));
    FreeRideFixture f(/*autoplay=*/true);
    f.store.WriteInt("Cash", 1000);
    f.store.WriteInt("Level1", n - 1);
    f.Open(n);
    ASSERT_NE(f.Pilot(), nullptr);
    const bool ended = f.engine.RunUntil([&] { return Ended(f); }, static_cast<int>(300.0f / FreeRideFixture::kFrame),
                                         FreeRideFixture::kFrame);
    ASSERT_TRUE(ended && f.Shown(f.Ui().lvlCompletePanel)) << f.Pilot()->Report();
    EXPECT_EQ(f.Parking().counter, 0) << "an obstacle was touched";
    EXPECT_EQ(f.store.ReadInt("Cash"), 1000 + level.cash);
    EXPECT_EQ(f.store.ReadInt("Level1"), n);
    EXPECT_TRUE(f.Parking().End().Won());
    const bool reverses = level.reverseIn || level.parallel;
    if (reverses) {
      EXPECT_GE(f.Pilot()->GearPresses(), 1) << "a reversing level is parked in reverse";
    }
    std::printf("parking level %2d %-22s autopilot %5.1f s, %d strokes, %d gear presses\n", n, level.name.c_str(),
                f.Pilot()->DrivingSeconds(), f.Pilot()->Strokes(), f.Pilot()->GearPresses());
  }
}

// Two barriers on the way to the first bay: the first touch is forgiven, the second stops the bus
// and the fail panel follows 3 s later; nothing is credited or advanced, and the bay no longer
// counts.
TEST(FreeRidePlay, TwoTouchesFailTheLevel) {
  std::ifstream in(ParkingLevelData::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str());
  auto& first = doc["levels"][0];
  const float x = first["spawn"]["position"][0].get<float>(), z = first["spawn"]["position"][2].get<float>();
  first["obstacles"].push_back({{"kind", "barrier"}, {"position", {x, 0.0, z + 15.0f}}, {"heading", 0.0}});
  first["obstacles"].push_back({{"kind", "barrier"}, {"position", {x, 0.0, z + 22.0f}}, {"heading", 0.0}});
  const auto file = std::filesystem::temp_directory_path() / "busroute_parking_two_barriers.json";
  std::ofstream(file) << doc.dump();

  FreeRideFixture f(/*autoplay=*/true, file.string());
  f.store.WriteInt("Cash", 500);
  f.Open(1);
  ASSERT_NE(f.Pilot(), nullptr);
  ASSERT_TRUE(f.engine.RunUntil([&] { return Ended(f); }, 3000, FreeRideFixture::kFrame));
  std::filesystem::remove(file);
  EXPECT_TRUE(f.Shown(f.Ui().lvlFailPanel)) << f.Pilot()->Report();
  EXPECT_EQ(f.Parking().counter, 1);
  EXPECT_TRUE(f.Parking().End().Failed());
  EXPECT_EQ(engine::DebugLog::Count("REPEAT 1"), 1);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
  f.Seconds(20.0);
  EXPECT_FALSE(f.Shown(f.Ui().lvlCompletePanel));
  EXPECT_EQ(f.store.ReadInt("Cash"), 500);
  EXPECT_EQ(f.store.ReadInt("Level1"), 0);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
}
