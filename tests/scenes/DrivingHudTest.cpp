#include <gtest/gtest.h>

#include <set>
#include <string>

#include "NewCityLevelFixture.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/RouteProgressDisplay.h"
#include "game/hud/Speedometer.h"
#include "game/hud/StopCue.h"
#include "game/route/DropPassengers.h"

TEST(Speedometer, ReadsWholeKilometresPerHourNeverBelowTheSpeedAndNamesTheGear) {
  struct Case {
    float kmh;
    int shown;
  } cases[] = {{0.0f, 0},  {0.3f, 0},   {0.6f, 1},   {1.99f, 2}, {2.0f, 2},
               {2.05f, 3}, {29.5f, 30}, {80.0f, 80}, {-3.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(Speedometer::Reading(c.kmh), c.shown) << c.kmh << " km/h";
  EXPECT_EQ(Speedometer::GearName(-1), "R");
  EXPECT_EQ(Speedometer::GearName(0), "N");
  EXPECT_EQ(Speedometer::GearName(3), "D3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(0, 3), "Stop 1 / 3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(2, 3), "Stop 3 / 3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(3, 3), "Terminal");
  EXPECT_EQ(StopCue::NearLine(43.0f), "Bus stop in 45 m: slow down");
  EXPECT_EQ(StopCue::NearLine(1.0f, StopCue::Side::kLeft), "Bus stop in 5 m: slow down, keep left");
  EXPECT_EQ(StopCue::InsideLine(StopCue::Side::kRight),
            "Halt in the WHITE bay on your right: slow to 2 km/h");
  EXPECT_EQ(StopCue::InsideLine(StopCue::Side::kAhead), StopCue::kSlowDownLine);
}

// Level 3 (two stops) played by the autopilot: the HUD's readouts follow the bus and the route,
// and the halt cue goes through its states in order at each stop.
TEST(DrivingHud, SpeedRouteAndHaltCueFollowTheBusThroughALevel) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.Open(3);
  auto text = [&](const char* name) { return f.Find(name).GetComponent<engine::Text>()->Value(); };
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  auto* cue = f.engine.FindComponent<StopCue>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(cue, nullptr);
  f.Seconds(0.1);
  EXPECT_EQ(text("StopNumberText"), "Stop 1 / 2");
  EXPECT_EQ(text("NextStationText"), "Next: " + DropPassengers::instance->busStations[0]->Name());

  std::vector<StopCue::State> seen;
  std::set<std::string> stopLines;
  bool speedFollowed = true, markerNearBay = false, cueShownInside = false;
  const int frames = static_cast<int>(200.0 / NewCityLevelFixture::kFrame);
  for (int i = 0; i < frames && !f.Shown(f.Ui().lvlCompletePanel); ++i) {
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    if (text("SpeedText") != std::to_string(Speedometer::Reading(car->CurrentSpeed()))) speedFollowed = false;
    stopLines.insert(text("StopNumberText"));
    if (seen.empty() || seen.back() != cue->GetState()) seen.push_back(cue->GetState());
    if (cue->GetState() == StopCue::State::kInside) {
      cueShownInside = cueShownInside ||
                       (f.Shown(cue->cuePanel) && cue->cueText->Value().starts_with("Halt in the WHITE bay"));
    }
    if (cue->GetState() == StopCue::State::kNear && f.Shown(cue->bayMarker)) {
      for (engine::SceneObject* bay : f.engine.FindAllWithTag("RightParking")) {
        const engine::Vec3 d = cue->bayMarker->Position() - bay->Position();
        markerNearBay = markerNearBay || (std::abs(d.x) < 0.1f && std::abs(d.z) < 0.1f && d.y > 3.0f);
      }
    }
  }
  ASSERT_TRUE(f.Shown(f.Ui().lvlCompletePanel));
  EXPECT_TRUE(speedFollowed);
  EXPECT_EQ(stopLines, (std::set<std::string>{"Stop 1 / 2", "Stop 2 / 2", "Terminal"}));
  EXPECT_TRUE(markerNearBay) << "the marker floats over a right bay";
  EXPECT_TRUE(cueShownInside);
  // Per stop: near (marker), inside while still too fast, halted; then none until the next.
  using S = StopCue::State;
  ASSERT_GE(seen.size(), 6u);
  std::vector<S> stops(seen.begin(), seen.end());
  std::erase_if(stops, [](S s) { return s == S::kNone; });
  EXPECT_EQ(stops, (std::vector<S>{S::kNear, S::kInside, S::kHalted, S::kNear, S::kInside, S::kHalted}));
  EXPECT_EQ(text("NextStationText"), "Next: " + DropPassengers::instance->finishStop->Name());
}
