/*
 * Drives a bus through the test-drive scene without a player and checks where and how it ends up.
 * Autopilot tests go through a helper that builds a fresh fixture, attaches a probe for halts in
 * the stop volume, drives until the autopilot leaves its driving state and returns plain values to
 * compare. The remaining tests work on the fixture directly: a blocked road, the layout after
 * loading, hand-scripted pedals and gears, and the patch drawn under the bus. Each run has its own
 * engine, so two drives of one route can be compared exactly.
 */
#include "scenes/TestDriveScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestDriveFixture.h"
#include "engine/core/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/SteeringInput.h"

using State = BusAutopilot::State;

namespace {

// Watches the bus the way a level controller does: a halt counts when the bus is inside a stop
// volume at 2 km/h or less in a physics step.
class HaltProbe : public engine::Component {
 public:
  engine::VehicleController* car = nullptr;
  // Counts physics steps spent halted, not separate halts: one long stop adds many.
  int haltSteps = 0;
  std::string stopName;

 protected:
  // Reads car unchecked, so car must be set before the first step that touches a trigger; DriveTo
  // sets it right after adding the probe.
  void OnTriggerStay(engine::Collider& other) override {
    if (other.Object().CompareTag("PassengerStop") && car->CurrentSpeed() <= 2.0f) {
      ++haltSteps;
      stopName = other.Object().Name();
    }
  }
};

// Holds copies, because the engine, the bus and the probe are destroyed when DriveTo returns.
struct Outcome {
  State state;
  engine::Vec3 position;
  float yaw;
  float speed;
  std::string raySees;
  int haltSteps;
  std::uint64_t steps;
};

Outcome DriveTo(const TestDriveScene::Route& route, bool wrongBay = false,
                engine::SteeringInput::Source scheme = engine::SteeringInput::Source::kWheel) {
  TestDriveFixture f(route);
  // For kButtons both calls pass false.
  f.car->SetSteeringWheelInput(scheme == engine::SteeringInput::Source::kWheel);
  f.car->SetTiltInput(scheme == engine::SteeringInput::Source::kTilt);
  auto& probe = f.bus->AddComponent<HaltProbe>();
  probe.car = f.car;
  BusAutopilot& pilot = f.Autopilot();
  if (wrongBay) {
    // Both bays share one heading; only the path and the mark differ.
    pilot.Drive(route.wrongPath, route.wrongMark, route.markHeading);
  } else {
    pilot.Drive(route.path, route.mark, route.markHeading);
  }
  const std::uint64_t start = f.engine.PhysicsStepCount();
  // Gives up after 5400 frames of 0.02 s, 108 simulated seconds. The result is not checked here:
  // on a timeout the state is still kDriving, and the callers' kArrived checks fail.
  f.engine.RunUntil([&] { return pilot.GetState() != State::kDriving; }, 60 * 90, 0.02f);
  // Taken before the extra steps below, so it measures the drive alone.
  const std::uint64_t steps = f.engine.PhysicsStepCount() - start;
  // The pose, speed and ray are read after these steps, so the bus must still be in place then,
  // not just pass through the bay.
  f.Steps(25);
  return {pilot.GetState(),
          f.bus->Position(),
          f.bus->EulerAngles().y,
          f.car->CurrentSpeed(),
          f.RaySees(),
          probe.haltSteps,
          steps};
}

// Smallest angle between two headings, in degrees, across the wrap at 360. For yaw 359 and heading
// 1: 358 + 540 = 898, fmod gives 178, minus 180 is -2, so the error is 2. Adding 540 rather than
// 180 keeps the fmod argument positive for differences down to -540.
float YawError(float yaw, float heading) {
  float d = std::fmod(yaw - heading + 540.0f, 360.0f) - 180.0f;
  return std::fabs(d);
}

}  // namespace

TEST(TestDriveScene, AutopilotHaltsInTheRightBayOnTheStraightAndTheCurveDeterministically) {
  for (const auto& route : {TestDriveScene::Straight(), TestDriveScene::Curve()}) {
    SCOPED_TRACE(route.level);
    Outcome first = DriveTo(route);
    EXPECT_EQ(first.state, State::kArrived);
    EXPECT_LE(first.speed, 2.0f);
    EXPECT_GT(first.haltSteps, 0) << "halted inside the stop volume at 2 km/h or less";
    EXPECT_LT(engine::Vec3::Distance(first.position, route.mark), 1.0f);
    EXPECT_LT(YawError(first.yaw, route.markHeading), 2.0f) << "aligned with the bay";
    EXPECT_EQ(first.raySees, "RightParking");

    Outcome second = DriveTo(route);
    EXPECT_EQ(second.steps, first.steps);
    // Compares bytes, so even a difference in the last bit of a float fails.
    EXPECT_EQ(std::memcmp(&second.position, &first.position, sizeof first.position), 0) << "bit for bit";
    EXPECT_EQ(second.haltSteps, first.haltSteps);
  }
}

TEST(TestDriveScene, AutopilotDrivesWithEverySteeringSchemeAndIntoTheWrongBay) {
  using Source = engine::SteeringInput::Source;
  for (Source scheme : {Source::kTilt, Source::kButtons}) {
    Outcome o = DriveTo(TestDriveScene::Curve(), false, scheme);
    EXPECT_EQ(o.state, State::kArrived) << static_cast<int>(scheme);
    EXPECT_GT(o.haltSteps, 0) << static_cast<int>(scheme);
    EXPECT_EQ(o.raySees, "RightParking") << static_cast<int>(scheme);
  }
  for (const auto& route : {TestDriveScene::Straight(), TestDriveScene::Curve()}) {
    Outcome o = DriveTo(route, true);
    EXPECT_EQ(o.state, State::kArrived) << route.level;
    EXPECT_GT(o.haltSteps, 0) << route.level;
    EXPECT_EQ(o.raySees, "WrongParking") << route.level;
  }
}

TEST(TestDriveScene, AutopilotReportsWhenABarrierBlocksTheRoad) {
  TestDriveFixture f(TestDriveScene::Straight());
  auto& wall = f.Level().CreateChild("Barrier");
  // Half the height of 3, so the wall rests on y = 0; it spans x from -6 to 6, across the bus's
  // way.
  wall.SetPosition({0, 1.5f, 40});
  wall.AddComponent<engine::BoxCollider>(engine::Vec3{12, 3, 1});
  // Drops earlier messages so that the count below covers this drive only.
  engine::DebugLog::ClearCaptured();
  BusAutopilot& pilot = f.Autopilot();
  pilot.Drive(f.route.path, f.route.mark, f.route.markHeading);
  ASSERT_TRUE(f.engine.RunUntil([&] { return pilot.GetState() != State::kDriving; }, 60 * 60, 0.02f));
  EXPECT_EQ(pilot.GetState(), State::kStuck);
  EXPECT_NE(pilot.Report().find("cannot make progress"), std::string::npos);
  // Exactly one: the report must not be logged again on each step while stuck.
  EXPECT_EQ(engine::DebugLog::Count(pilot.Report()), 1);
  EXPECT_LT(f.bus->Position().z, 40.0f);
}

TEST(TestDriveScene, SelectorRunsFirstAndTheLevelPlacesTheBus) {
  TestDriveFixture f(TestDriveScene::Curve());
  ASSERT_NE(f.car, nullptr);
  auto* button = f.engine.Find("GearBox")->GetComponent<engine::GearButton>();
  EXPECT_EQ(button->controller, f.car) << "the bus was shown before the gear button looked for it";
  // The fixture runs no frames after activating the level, so the bus has not yet rolled or
  // settled away from its start.
  EXPECT_EQ(f.bus->Position(), f.route.start);
  ASSERT_NE(f.bus->Child(0), nullptr);
  EXPECT_EQ(f.bus->Child(0)->Name(), "Player Sensor");
  EXPECT_TRUE(f.bus->Child(0)->GetComponent<engine::Collider>()->IsTrigger());
  EXPECT_NE(f.bus->FindChild("CrashSensor"), nullptr);
  EXPECT_NE(f.bus->FindChild("Ray"), nullptr);
}

TEST(TestDriveScene, ScriptedInputDrivesHaltsAndReverses) {
  TestDriveFixture f(TestDriveScene::Straight());
  auto* gears = f.engine.Find("GearBox")->GetComponent<engine::GearButton>();
  // A reference into the controller: the values set here stay in force for the following steps
  // until changed.
  engine::DriverInput& in = f.car->Input();
  in.throttle = 0.8f;
  f.Steps(400);
  const float forward = f.bus->Position().z;
  EXPECT_GT(forward, 30.0f);
  in.throttle = 0.0f;
  in.brake = 1.0f;
  // The bus is brought almost to rest before the gear changes.
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() < 0.3f; }, 400, 0.02f));
  in.brake = 0.0f;
  // The argument is not the gear number: passing 1 gives gear -1, as checked below.
  gears->ChangeGear(1);
  f.Steps(25);
  ASSERT_EQ(f.car->Gears().Gear(), -1);
  in.throttle = 0.6f;
  f.Steps(300);
  // Signed, negative in reverse, whereas CurrentSpeed stays positive.
  EXPECT_LT(f.car->ForwardSpeed(), -1.0f);
  EXPECT_GT(f.car->CurrentSpeed(), 3.0f);
  // forward was read before braking, so the bus must first regain its braking distance and then 10
  // more.
  EXPECT_LT(f.bus->Position().z, forward - 10.0f);
  EXPECT_NEAR(f.bus->Position().x, 0.0f, 0.5f) << "reverses straight with the wheel centred";
}

// At the medium quality the bus stands on a soft patch: it must lie just above the ground the bus
// has settled on (under it, the road hides it; high above, it floats), and only that pass draws it.
TEST(TestDriveScene, TheBusStandsOnItsContactShadow) {
  TestDriveFixture f(TestDriveScene::Straight());
  // Lets the bus settle on its wheels, since the patch's height is measured in world space.
  f.Steps(150);
  engine::SceneObject* patch = f.bus->FindChild("ContactShadow");
  ASSERT_NE(patch, nullptr);
  auto* r = patch->GetComponent<engine::ShapeRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->contactShadow);
  EXPECT_FALSE(r->castsShadow);
  ASSERT_NE(r->GetMesh(), nullptr);
  ASSERT_FALSE(r->GetMesh()->vertices.empty());
  float low = 1e9f, high = -1e9f, front = -1e9f, back = 1e9f;
  for (const engine::MeshVertex& v : r->GetMesh()->vertices) {
    const engine::Vec3 w = patch->TransformPoint(v.position);
    low = std::min(low, w.y);
    high = std::max(high, w.y);
    // Signed distance from the bus's origin along its heading, positive towards the front.
    const float along = engine::Vec3::Dot(w - f.bus->Position(), f.bus->Forward());
    front = std::max(front, along);
    back = std::min(back, along);
  }
  // The ground's colliders are at y = 0; the drawn road and markings reach 0.03 m.
  EXPECT_GT(low, 0.03f);
  EXPECT_LT(high, 0.12f);
  // It reaches past both bumpers of the 12 m bus.
  EXPECT_GT(front, 6.0f);
  EXPECT_LT(back, -6.0f);
}
