/*
 * Drives a simulated bus on flat ground and checks its speed readout, gears, engine states and
 * wheel poses. All tests but one set inputs on a fixture, let the engine run for some steps or
 * seconds, and then read the controller, the body or the scene objects. Inputs stay as set until
 * changed and motion carries over, so the phases of a test build on each other and their order
 * matters. The remaining test builds its own scene and commands a wheel chassis directly, without
 * a controller.
 */
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "VehicleFixture.h"
#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/RaycastChassis.h"

using engine::VehicleController;
using EngineState = VehicleController::EngineState;

namespace {

// Leaves out y, the vertical part, so that the suspension's up and down does not count as speed.
float Horizontal(const engine::Vec3& v) {
  return std::hypot(v.x, v.z);
}

// Throttle until the readout reaches kmh (at most 60 s).
void DriveUpTo(VehicleFixture& f, float kmh) {
  f.Input().throttle = 1.0f;
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() >= kmh; }, 3000, 0.02f));
  // The bus is left rolling with no throttle; the caller decides what happens next.
  f.Input().throttle = 0.0f;
}

}  // namespace

TEST(VehicleController, SpeedReadoutIsBodySpeedAndAHeldBusStaysWellUnderTwoKmh) {
  VehicleFixture f;
  f.Seconds(2.0f);
  DriveUpTo(f, 30.0f);
  f.Steps(1);
  // Driving on flat ground all motion is horizontal: the readout is |velocity| × 3.6.
  EXPECT_NEAR(f.car->CurrentSpeed(), Horizontal(f.body->Velocity()) * 3.6f, 0.3f);
  // This overwrites the readout and leaves the body's motion alone, so the next step brings the
  // real speed back.
  f.car->SetCurrentSpeed(0.0f);
  EXPECT_EQ(f.car->CurrentSpeed(), 0.0f);
  f.Steps(1);
  EXPECT_GT(f.car->CurrentSpeed(), 25.0f) << "recomputed at the next step";
  // A negative value is stored as 0, since the readout has no direction.
  f.car->SetCurrentSpeed(-4.0f);
  EXPECT_EQ(f.car->CurrentSpeed(), 0.0f);

  f.Input().brake = 1.0f;
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() <= 2.0f; }, 500, 0.02f));
  f.Seconds(1.0f);  // the last of the stop
  float highest = 0.0f;
  // The peak over 150 steps is kept, not the last value, because a jitter from the suspension may
  // show in a few steps only.
  for (int i = 0; i < 150; ++i) {
    f.Steps(1);
    highest = std::max(highest, f.car->CurrentSpeed());
  }
  EXPECT_LT(highest, 0.3f) << "the wheels' support must not show as speed";
}

TEST(VehicleController, ReversingReadsPositiveAndWheelsTurnRightForPositiveSteer) {
  VehicleFixture f;
  f.car->Gears().Engage(-1);
  f.Input().throttle = 1.0f;
  f.Seconds(4.0f);
  // ForwardSpeed keeps its sign and is negative in reverse, while CurrentSpeed gives the size
  // alone.
  EXPECT_LT(f.car->ForwardSpeed(), -2.0f);
  EXPECT_GT(f.car->CurrentSpeed(), 7.0f);
  EXPECT_LE(f.car->CurrentSpeed(), f.car->Settings().reverseTopSpeed + 1.0f);
  EXPECT_LT(f.bus->Position().z, -3.0f);

  // A second bus, because the first is in reverse gear and already moving.
  VehicleFixture g;
  g.Input().throttle = 0.5f;
  g.Input().wheelHeld = true;
  g.Input().wheelPosition = 1.0f;
  g.Seconds(4.0f);
  EXPECT_GT(g.bus->Position().x, 1.0f) << "positive steering turns towards +x, the bus's right";
  EXPECT_GT(g.car->SteerAngle(), 20.0f);
}

TEST(VehicleController, ControlDisabledIgnoresInputHoldsTheBusAndPausesGears) {
  VehicleFixture f;
  DriveUpTo(f, 20.0f);
  const int gear = f.car->Gears().Gear();
  f.car->SetControlEnabled(false);
  // The throttle stays down through the whole test: it must do nothing while control is off, and
  // it drives the bus backwards once control is on again and reverse is in.
  f.Input().throttle = 1.0f;
  // The request is accepted at once, so Shifting() is true, but its delay does not run out while
  // control is off.
  f.car->RequestGear(-1);
  f.Seconds(3.0f);
  EXPECT_LT(f.car->CurrentSpeed(), 0.3f) << "the brakes hold a bus nobody controls";
  EXPECT_EQ(f.car->Gears().Gear(), gear) << "the gear change waits";
  EXPECT_TRUE(f.car->Gears().Shifting());
  const float z = f.bus->Position().z;
  // Position catches a slow creep that the speed check lets through: 0.3 km/h is about 0.08 m/s,
  // or 0.17 m in these 2 s, well over the 0.05 allowed.
  f.Seconds(2.0f);
  EXPECT_NEAR(f.bus->Position().z, z, 0.05f);

  f.car->SetControlEnabled(true);
  // Allows for the whole delay, as the wait without control must not count towards it, plus 0.1 s
  // to spare.
  f.Seconds(f.car->Settings().gearShiftDelay + 0.1f);
  EXPECT_EQ(f.car->Gears().Gear(), -1);
  f.Seconds(2.0f);
  EXPECT_LT(f.bus->Position().z, z - 1.0f) << "input counts again, in reverse";
}

TEST(VehicleController, EngineStartTimelineAndStopOnlyWhenRunning) {
  VehicleFixture f;
  auto& audio = f.bus->AddComponent<engine::AudioSource>();
  (void)audio;
  ASSERT_EQ(f.car->GetEngineState(), EngineState::kRunning);
  const float frame = 1.0f / 60.0f;
  // Starting is accepted on a running engine too, and takes it back to cranking.
  f.car->StartEngine();
  EXPECT_EQ(f.engine.Audio().Total(), 1u);
  struct Check {
    int frames;  // run before the check
    bool tryStop;
    bool tryStart;
    EngineState expected;
  };
  // 60 frames of 1/60 s make one second.
  const Check timeline[] = {
      {0, false, false, EngineState::kCranking},  {30, true, true, EngineState::kCranking},
      {29, false, false, EngineState::kCranking}, {1, false, false, EngineState::kCatching},
      {30, true, false, EngineState::kCatching},  {30, false, false, EngineState::kRunning},
      {1, true, false, EngineState::kOff},
  };
  int at = 0;
  // The frames add up to 0, 30, 59, 60, 90, 120 and 121: one second of cranking, one of catching,
  // then running. At frame 30 the state would read kCranking even if the stop and start had
  // worked. The check at frame 60 tells the difference, because a clock restarted at 30 would go
  // on cranking until frame 90.
  for (const Check& c : timeline) {
    f.engine.RunFrames(c.frames, frame);
    at += c.frames;
    if (c.tryStop) f.car->StopEngine();
    if (c.tryStart) f.car->StartEngine();  // while starting: nothing, the clock is not restarted
    EXPECT_EQ(f.car->GetEngineState(), c.expected) << "after frame " << at;
    EXPECT_EQ(f.car->FuelInput(), f.car->EngineRunning() ? 1.0f : 0.0f);
  }
  EXPECT_EQ(f.engine.Audio().Total(), 1u) << "one start sound only";

  f.Input().throttle = 1.0f;
  f.Seconds(2.0f);
  EXPECT_LT(f.car->CurrentSpeed(), 0.5f) << "an engine that is off drives nothing";
  f.car->StartEngine();
  f.Seconds(1.0f);
  EXPECT_LT(f.car->CurrentSpeed(), 0.5f) << "not while cranking";
  // Now 1.9 s after the start, 0.1 s short of kRunning: the engine is catching, and that already
  // drives the bus.
  f.Seconds(0.9f);
  EXPECT_TRUE(f.car->EngineStarting());
  EXPECT_GT(f.car->CurrentSpeed(), 3.0f) << "it drives once running, while still starting";
}

TEST(VehicleController, ResetLiftsThreeUnitsKeepingRotationAndStopsMotion) {
  VehicleFixture f;
  f.Input().throttle = 0.6f;
  f.Input().wheelHeld = true;
  f.Input().wheelPosition = 0.7f;
  // Five seconds in a curve give the bus a place and a heading of its own, so a reset to the
  // starting pose would not pass for one that keeps them.
  f.Seconds(5.0f);
  const engine::Vec3 p = f.bus->Position();
  const engine::Quat q = f.bus->Rotation();
  f.car->ResetVehicle();
  EXPECT_FLOAT_EQ(f.bus->Position().y, p.y + 3.0f);
  EXPECT_FLOAT_EQ(f.bus->Position().x, p.x);
  EXPECT_FLOAT_EQ(f.bus->Position().z, p.z);
  EXPECT_LT(engine::Quat::Angle(f.bus->Rotation(), q), 0.01f);
  EXPECT_EQ(f.body->Velocity().Length(), 0.0f);
  // Without this the held throttle and wheel would drive the bus off as soon as it lands.
  f.Input().Release();
  f.Seconds(3.0f);
  EXPECT_NEAR(f.bus->Position().y, p.y, 0.05f) << "it falls back onto its wheels";
}

TEST(VehicleController, GearButtonEngagesAfterTheDelayInSemiAutomatic) {
  VehicleFixture f;
  f.bus->AddComponent<engine::AudioSource>();
  auto& button = f.engine.ActiveScene().CreateObject("GearBox").AddComponent<engine::GearButton>();
  // The button sits on an object of its own and has found the controller without being given it.
  ASSERT_EQ(button.controller, f.car);
  // Starts in another mode, so that the switch made by the button can be seen.
  f.car->Gears().SetMode(engine::Gearbox::Mode::kManual);
  // Rounded because the float division may end just under a whole number: 24.999 would be cut to
  // 24, one step short.
  const int delaySteps = static_cast<int>(std::round(f.car->Settings().gearShiftDelay / 0.02f));

  // The argument is not the gear itself: 1 asks for reverse (-1) and 0 for first gear.
  button.ChangeGear(1);
  EXPECT_EQ(f.car->Gears().GetMode(), engine::Gearbox::Mode::kSemiAutomatic);
  ASSERT_EQ(f.engine.Audio().Pending().size(), 1u);
  EXPECT_EQ(f.engine.Audio().Pending()[0].clip, "GearShift");
  // One step short of the delay, then one more, pins the change to the exact step.
  f.Steps(delaySteps - 1);
  EXPECT_EQ(f.car->Gears().Gear(), 1);
  f.Steps(1);
  EXPECT_EQ(f.car->Gears().Gear(), -1);

  button.ChangeGear(0);
  f.Steps(delaySteps);
  EXPECT_EQ(f.car->Gears().Gear(), 1);

  // Empties the log so that the count below holds only what the refused request writes.
  engine::DebugLog::ClearCaptured();
  button.ChangeGear(2);
  EXPECT_FALSE(f.car->Gears().Shifting());
  EXPECT_EQ(engine::DebugLog::Captured().size(), 1u);
}

TEST(VehicleController, FreezeAndReleaseThroughTheBody) {
  VehicleFixture f;
  DriveUpTo(f, 20.0f);
  f.body->SetConstraints(engine::RigidBody::kFreezeAll);
  f.Input().throttle = 1.0f;
  // One step lets the freeze take hold before the position is noted; the throttle stays down all
  // the while.
  f.Steps(1);
  const engine::Vec3 held = f.bus->Position();
  EXPECT_LT(f.car->CurrentSpeed(), 0.01f);
  f.Seconds(2.0f);
  EXPECT_LT(engine::Vec3::Distance(f.bus->Position(), held), 1e-4f);
  f.body->SetConstraints(engine::RigidBody::kNone);
  f.Seconds(2.0f);
  EXPECT_GT(f.car->CurrentSpeed(), 5.0f);
}

TEST(VehicleController, WheelsLeaveTheWorldWithTheBodyAndComeBack) {
  VehicleFixture f;
  f.Seconds(1.0f);
  ASSERT_TRUE(f.car->WheelsInWorld());
  EXPECT_EQ(f.car->WheelsOnGround(), 4);
  // The body alone leaves: the controller must not drive a body that is gone.
  f.body->SetEnabled(false);
  // The throttle is down while the body is out, so a controller that still drove it would be
  // caught, and the bus pulls away by itself when the body returns.
  f.Input().throttle = 1.0f;
  f.Seconds(0.5f);
  EXPECT_FALSE(f.car->WheelsInWorld());
  f.body->SetEnabled(true);
  f.Seconds(2.0f);
  EXPECT_TRUE(f.car->WheelsInWorld());
  EXPECT_GT(f.car->CurrentSpeed(), 5.0f);
  // The whole bus leaves and returns.
  f.bus->SetActive(false);
  f.Seconds(0.5f);
  EXPECT_FALSE(f.car->WheelsInWorld());
  f.bus->SetActive(true);
  f.Seconds(1.0f);
  EXPECT_TRUE(f.car->WheelsInWorld());
  EXPECT_EQ(f.car->WheelsOnGround(), 4);
}

// The wheels are drawn from their pose in the vehicle's own space; put back into the world it must
// be the pose Bullet gives them, for steered, spinning and compressed wheels alike.
TEST(VehicleController, WheelPosesInTheVehiclesSpaceAreBulletsWheelPoses) {
  engine::Engine e;
  engine::Scene& s = e.ActiveScene();
  engine::SceneObject& ground = s.CreateObject("Ground");
  // The ground box is 1 thick and centred at -0.5, so its top lies at y = 0.
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{100, 1, 100});
  engine::SceneObject& bus = s.CreateObject("Bus");
  // Set away from the origin and turned by 30 degrees, so that mixing up local and world space
  // shows.
  bus.SetPositionAndRotation({3, 0.0f, -2}, engine::Quat::AngleAxis(30.0f, engine::Vec3::Up()));
  auto& body = bus.AddComponent<engine::RigidBody>(12000.0f);
  const engine::Vec3 com{0, 1.0f, 0};
  body.SetCenterOfMass(com);
  bus.AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.65f, 12.0f}, false, engine::Vec3{0, 1.675f, 0});
  e.RunFrames(2);
  ASSERT_NE(body.Native(), nullptr);
  // The chassis works on the native body, so it can only be made after the check above. Being
  // declared after the engine, it is also destroyed before it.
  engine::RaycastChassis wheels(s.Physics().Native(), body, engine::VehicleSettings{}, com, nullptr);
  // The first number steers and the second drives: wheels 0 and 1 are the steered front pair, 2
  // and 3 the driven rear pair.
  for (int i = 0; i < 2; ++i) wheels.Command(i, {18.0f, 0.0f, 0.0f});
  for (int i = 2; i < 4; ++i) wheels.Command(i, {0.0f, 20000.0f, 0.0f});
  e.RunFrames(90, engine::Engine::kPhysicsStep);
  ASSERT_GT(engine::Vec3::Distance(bus.Position(), {3, 0.0f, -2}), 1.0f) << "the bus drove off";
  for (int i = 0; i < engine::RaycastChassis::kWheelCount; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    const auto world = wheels.Pose(i);
    const auto local = wheels.LocalPose(i);
    ASSERT_TRUE(world.onGround);
    EXPECT_EQ(local.onGround, world.onGround);
    // The local pose counts from the bus's own origin. Bullet places a body by its centre of mass,
    // here 1 unit higher, so forgetting that offset would put the wheels 1 unit out.
    const engine::Vec3 at = bus.Position() + bus.Rotation().Rotate(local.position);
    EXPECT_LT(engine::Vec3::Distance(at, world.position), 1e-3f);
    EXPECT_LT(engine::Quat::Angle(bus.Rotation() * local.rotation, world.rotation), 0.1f);
  }
}

// Wheels drawn straight under the bus or under a model of it that sits elsewhere end up in the
// same place in the world.
TEST(VehicleController, DrawnWheelsSitOnTheirWheelsWhereverTheyHangInTheBus) {
  auto drive = [](bool underModel) {
    VehicleFixture f;
    engine::SceneObject* parent = f.bus;
    if (underModel) {
      parent = &f.bus->CreateChild("Model");
      // Both a shift and a turn, so wheels given the bus's local pose unchanged would land in the
      // wrong place.
      parent->SetLocalPosition({0.5f, 0.2f, -1.0f});
      parent->SetLocalRotation(engine::Quat::AngleAxis(10.0f, engine::Vec3::Up()));
    }
    std::array<engine::SceneObject*, 4> drawn{};
    for (auto& w : drawn) w = &parent->CreateChild("Wheel");
    f.car->SetWheelObjects(drawn);
    f.Input().throttle = 0.6f;
    f.Input().wheelHeld = true;
    f.Input().wheelPosition = 0.5f;
    f.Seconds(3.0f);
    f.engine.Frame(0.005f);  // a frame without a physics step draws the wheels too
    EXPECT_EQ(f.car->WheelsOnGround(), 4) << "drawing the wheels leaves their contact alone";
    // World poses are copied out by value, as the fixture and its objects are gone once the lambda
    // returns.
    std::vector<std::pair<engine::Vec3, engine::Quat>> out;
    for (auto* w : drawn) out.emplace_back(w->Position(), w->Rotation());
    out.emplace_back(f.bus->Position(), f.bus->Rotation());
    return out;
  };
  const auto direct = drive(false);
  const auto nested = drive(true);
  ASSERT_EQ(direct.size(), 5u);  // four wheels, then the bus
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    EXPECT_LT(engine::Vec3::Distance(direct[i].first, nested[i].first), 1e-3f);
    EXPECT_LT(engine::Quat::Angle(direct[i].second, nested[i].second), 0.1f);
  }
  // Spin turns a wheel about its axle; only steering turns the axle itself.
  auto axleOffBus = [&](std::size_t i) {
    const engine::Vec3 axle = direct[i].second.Rotate(engine::Vec3::Right());
    const engine::Vec3 right = direct[4].second.Rotate(engine::Vec3::Right());
    // The dot product of two unit vectors is the cosine of their angle. Rounding can take it
    // slightly past 1, where acos gives NaN, hence the clamp; 57.2958 turns radians into degrees.
    return std::acos(std::clamp(engine::Vec3::Dot(axle, right), -1.0f, 1.0f)) * 57.2958f;
  };
  EXPECT_GT(axleOffBus(0), 5.0f) << "the front wheels are steered";
  EXPECT_LT(axleOffBus(2), 1.0f) << "the rear wheels are not";
}

// Wheel objects handed over between physics steps take their wheels' pose in the next frame,
// although the suspension has not moved since the last step.
TEST(VehicleController, WheelsHandedOverBetweenStepsArePosedAtOnce) {
  VehicleFixture f;
  std::array<engine::SceneObject*, 4> first{}, second{};
  for (auto& w : first) w = &f.bus->CreateChild("Wheel");
  for (auto& w : second) w = &f.bus->CreateChild("Spare");
  f.car->SetWheelObjects(first);
  f.Input().throttle = 0.6f;
  f.Input().wheelHeld = true;
  f.Input().wheelPosition = 0.5f;
  f.Seconds(2.0f);
  // Counted so that the test fails clearly if the short frame does run a step, which would pose
  // the new wheels anyway.
  const std::uint64_t steps = f.engine.PhysicsStepCount();
  f.car->SetWheelObjects(second);
  f.engine.Frame(0.005f);
  ASSERT_EQ(f.engine.PhysicsStepCount(), steps) << "a frame without a step";
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    EXPECT_LT(engine::Vec3::Distance(second[i]->LocalPosition(), first[i]->LocalPosition()), 1e-5f);
    EXPECT_LT(engine::Quat::Angle(second[i]->LocalRotation(), first[i]->LocalRotation()), 1e-3f);
  }
  // The comparisons above would also pass if neither set had ever been posed, so this makes sure
  // the pose is a real one.
  EXPECT_GT(engine::Quat::Angle(second[0]->LocalRotation(), engine::Quat::Identity()), 1.0f)
      << "steered and spun";
}
