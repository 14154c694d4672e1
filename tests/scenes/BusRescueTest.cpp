#include <gtest/gtest.h>

#include <cmath>

#include "NewCityLevelFixture.h"
#include "TestDriveFixture.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/hazards/CrashManager.h"
#include "game/hud/PauseMenu.h"
#include "game/route/BusRescue.h"
#include "game/route/DropPassengers.h"
#include "game/route/RoadNetwork.h"

namespace {

float UpY(const engine::SceneObject& o) {
  return o.Rotation().Rotate(engine::Vec3::Up()).y;
}

// A bus standing still in level 1 with nobody driving.
struct StandingBus : NewCityLevelFixture {
  engine::VehicleController* car = nullptr;
  engine::SceneObject* bus = nullptr;
  StandingBus() : NewCityLevelFixture(/*autoplay=*/false) {
    Open(1);
    Seconds(2.0);
    car = engine.FindComponent<engine::VehicleController>();
    bus = &car->Object();
  }
  void PressReset() { ASSERT_TRUE(Click("GamePlayPanel", "ResetButton")); }
};

}  // namespace

// The lift drops the bus back onto the road: that landing, however often, costs nothing.
TEST(BusRescue, ResetOnTheRoadLiftsTheBusAndTheLandingIsNoCrash) {
  StandingBus f;
  const engine::Vec3 before = f.bus->Position();
  // A tree's crown over the road: the lift takes the bus's roof into it, which is no crash.
  engine::SceneObject& crown = f.engine.ActiveScene().CreateObject("TreeCrown");
  crown.SetPosition(before + engine::Vec3{0.0f, 5.0f, 0.0f});
  crown.AddComponent<engine::BoxCollider>(engine::Vec3{4.0f, 1.0f, 4.0f});
  f.Seconds(0.5);
  const int crashes = f.engine.FindComponent<CrashManager>()->crashes;
  for (int press = 0; press < 3; ++press) {
    f.PressReset();
    EXPECT_NEAR(f.bus->Position().y, before.y + 3.0f, 0.05f) << "the lift, as it always was";
    EXPECT_NEAR(f.bus->Position().x, before.x, 0.05f);
    f.Seconds(3.0);
  }
  EXPECT_EQ(DropPassengers::cashRecived, DropPassengers::kStartCash);
  EXPECT_EQ(f.engine.FindComponent<CrashManager>()->crashes, crashes);
  EXPECT_NEAR(f.bus->Position().y, before.y, 0.2f) << "back on its wheels";
}

// Off the road, on its roof, or stuck: RESET puts the bus upright on the nearest road point,
// facing along the road, and that costs nothing either.
TEST(BusRescue, OffTheRoadOrUpsideDownResetPutsTheBusUprightOnTheNearestRoad) {
  struct Case {
    const char* what;
    engine::Vec3 at;    // where the bus lies (the roads x = 0 and x = 60 run along z, z = 120 along x;
                        // kerbs 7 m out)
    float yaw, roll;    // degrees
    float wantHeading;  // degrees: on level 1's route (up x = 0), the way it runs; elsewhere along
                        // the road the way nearer the old heading
  } cases[] = {
      {"on the pavement beside the road, facing a little off", {9.5f, 0.6f, 30.0f}, 30.0f, 0.0f, 0.0f},
      {"on its roof on the route, turned back", {0.0f, 2.0f, 30.0f}, 170.0f, 180.0f, 0.0f},
      {"on its roof off the route, turned back", {60.0f, 2.0f, 30.0f}, 170.0f, 180.0f, 180.0f},
      // Past the route's corner onto the street z = 120, toward the terminal in the east.
      {"on its roof past the route's corner, turned back", {25.0f, 2.0f, 120.0f}, 260.0f, 180.0f, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandingBus f;
    f.car->PlaceAt(c.at, engine::Quat::AngleAxis(c.yaw, engine::Vec3::Up()) *
                             engine::Quat::AngleAxis(c.roll, engine::Vec3::Forward()));
    f.Seconds(4.0);  // lies there; the reset grace of the move is over
    const RoadNetwork* roads = f.engine.FindComponent<RoadNetwork>();
    ASSERT_NE(roads, nullptr);
    ASSERT_TRUE(BusRescue::NeedsRescue(*f.car, *roads));
    f.PressReset();
    const auto nearest = roads->NearestTo(f.bus->Position());
    ASSERT_TRUE(nearest.has_value());
    EXPECT_LT(nearest->distance, 0.01f) << "on the centre line";
    EXPECT_GT(UpY(*f.bus), 0.999f) << "upright";
    const engine::Vec3 fwd = f.bus->Forward();
    const float heading = std::atan2(fwd.x, fwd.z) * 57.29578f;
    EXPECT_NEAR(std::fabs(std::remainder(heading - c.wantHeading, 360.0f)), 0.0f, 0.5f);
    f.Seconds(3.0);
    EXPECT_GT(UpY(*f.bus), 0.99f);
    EXPECT_TRUE(roads->NearestTo(f.bus->Position())->onRoad);
    EXPECT_EQ(DropPassengers::cashRecived, DropPassengers::kStartCash);
  }
}

// Stuck at the mouth of a junction in its lane: the cross street's centre line is nearer than its
// own road's, yet RESET puts it back on the road it was driving along, facing the same way.
TEST(BusRescue, AtAJunctionTheRescueKeepsTheRoadTheBusWasOnAndFacing) {
  StandingBus f;
  const RoadNetwork* roads = f.engine.FindComponent<RoadNetwork>();
  ASSERT_NE(roads, nullptr);
  // The avenue x = 0 runs along z; the street z = 60 crosses it. The bus drives up its lane.
  f.car->PlaceAt({3.5f, 0.6f, 40.0f}, engine::Quat::Identity());
  f.Seconds(1.0);
  ASSERT_GE(roads->LastRoad(), 0);
  f.car->PlaceAt({3.5f, 0.6f, 58.0f}, engine::Quat::AngleAxis(8.0f, engine::Vec3::Up()));
  f.Seconds(1.0);
  ASSERT_LT(
      roads->NearestTo(f.bus->Position())->direction.z * roads->NearestTo(f.bus->Position())->direction.z,
      0.01f)
      << "the nearest centre line is the cross street's";
  f.car->Input().throttle = 1.0f;
  f.bus->GetComponent<engine::RigidBody>()->SetConstraints(engine::RigidBody::kFreezeAll);
  f.Seconds(2.5);
  ASSERT_TRUE(f.car->Stuck());
  f.car->Input().throttle = 0.0f;
  f.bus->GetComponent<engine::RigidBody>()->SetConstraints(engine::RigidBody::kNone);
  f.PressReset();
  EXPECT_NEAR(f.bus->Position().x, 0.0f, 0.05f) << "on the avenue's centre line";
  EXPECT_NEAR(f.bus->Position().z, 58.0f, 1.0f);
  const engine::Vec3 fwd = f.bus->Forward();
  EXPECT_GT(fwd.z, 0.999f) << "facing up the avenue, as it was";
}

// Nose against a wall, throttle held: after two seconds it counts as stuck, and RESET rescues it.
TEST(BusRescue, ABusHeldOnTheThrottleWithoutMovingIsStuck) {
  StandingBus f;
  f.car->Input().throttle = 1.0f;
  // Held where it is, as a wall would hold it.
  f.bus->GetComponent<engine::RigidBody>()->SetConstraints(engine::RigidBody::kFreezeAll);
  f.Seconds(1.0);
  EXPECT_FALSE(f.car->Stuck());
  f.Seconds(1.5);
  ASSERT_LT(f.car->CurrentSpeed(), 1.5f);
  EXPECT_TRUE(f.car->Stuck());
  EXPECT_TRUE(BusRescue::NeedsRescue(*f.car, *f.engine.FindComponent<RoadNetwork>()));
  f.car->Input().throttle = 0.0f;
  f.Seconds(0.1);
  EXPECT_FALSE(f.car->Stuck()) << "letting go of the throttle is not stuck";
}

// The test drive's ground ends; a bus driven off it falls and is put back on the road.
TEST(BusRescue, ABusThatLeavesTheTestDrivesGroundIsPutBackOnItsRoad) {
  TestDriveFixture f(TestDriveScene::Straight());
  f.Steps(30);
  f.car->PlaceAt({420.0f, 1.0f, 50.0f}, engine::Quat::AngleAxis(90.0f, engine::Vec3::Up()));  // past the edge
  bool back = false;
  for (int i = 0; i < 300 && !back; ++i) {
    f.Steps(1);
    back = f.bus->Position().x < 10.0f;
  }
  ASSERT_TRUE(back) << "the bus was not brought back";
  EXPECT_NEAR(f.bus->Position().x, 0.0f, 0.01f) << "on the straight road's centre line";
  f.Steps(120);
  EXPECT_GT(f.bus->Position().y, -0.5f) << "standing on the ground";
  EXPECT_GT(UpY(*f.bus), 0.99f);
}

// The test drive's pause offers resume and a way out.
TEST(BusRescue, TheTestDrivesPauseResumesAndLeaves) {
  TestDriveFixture f(TestDriveScene::Straight());
  f.Steps(2);
  auto click = [&](const char* panel, const char* name) {
    engine::SceneObject* p = f.engine.Find(panel);
    engine::SceneObject* o = p != nullptr ? p->FindDescendant(name) : nullptr;
    auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    return b != nullptr && b->IsActiveAndEnabled() && b->Click();
  };
  engine::SceneObject* panel = f.engine.Find("PauseMenuPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_TRUE(click("TestDriveUI", "PauseButton"));
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), PauseMenu::kPausedTimeScale);
  ASSERT_TRUE(click("PauseMenuPanel", "ResumeButton"));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), 1.0f);
  ASSERT_TRUE(click("TestDriveUI", "PauseButton"));
  engine::DebugLog::ClearCaptured();
  ASSERT_TRUE(click("PauseMenuPanel", "MenuButton"));
  f.Steps(2);
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), 1.0f);
  // This engine holds only the test drive: leaving asks for the menu, which it names in its log.
  bool named = false;
  for (const std::string& line : engine::DebugLog::CapturedTexts())
    named = named || line.find("MainMenu") != std::string::npos;
  EXPECT_TRUE(named);
}
