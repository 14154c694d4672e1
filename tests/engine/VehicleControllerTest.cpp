#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleFixture.h"
#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/vehicle/GearButton.h"

using engine::VehicleController;
using EngineState = VehicleController::EngineState;

namespace {

float Horizontal(const engine::Vec3& v) {
  return std::hypot(v.x, v.z);
}

// Throttle until the readout reaches kmh (at most 60 s).
void DriveUpTo(VehicleFixture& f, float kmh) {
  f.Input().throttle = 1.0f;
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() >= kmh; }, 3000, 0.02f));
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
  f.car->SetCurrentSpeed(0.0f);
  EXPECT_EQ(f.car->CurrentSpeed(), 0.0f);
  f.Steps(1);
  EXPECT_GT(f.car->CurrentSpeed(), 25.0f) << "recomputed at the next step";
  f.car->SetCurrentSpeed(-4.0f);
  EXPECT_EQ(f.car->CurrentSpeed(), 0.0f);

  f.Input().brake = 1.0f;
  ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() <= 2.0f; }, 500, 0.02f));
  f.Seconds(1.0f);  // the last of the stop
  float highest = 0.0f;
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
  EXPECT_LT(f.car->ForwardSpeed(), -2.0f);
  EXPECT_GT(f.car->CurrentSpeed(), 7.0f);
  EXPECT_LE(f.car->CurrentSpeed(), f.car->Settings().reverseTopSpeed + 1.0f);
  EXPECT_LT(f.bus->Position().z, -3.0f);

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
  f.Input().throttle = 1.0f;
  f.car->RequestGear(-1);
  f.Seconds(3.0f);
  EXPECT_LT(f.car->CurrentSpeed(), 0.3f) << "the brakes hold a bus nobody controls";
  EXPECT_EQ(f.car->Gears().Gear(), gear) << "the gear change waits";
  EXPECT_TRUE(f.car->Gears().Shifting());
  const float z = f.bus->Position().z;
  f.Seconds(2.0f);
  EXPECT_NEAR(f.bus->Position().z, z, 0.05f);

  f.car->SetControlEnabled(true);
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
  f.Seconds(0.9f);
  EXPECT_TRUE(f.car->EngineStarting());
  EXPECT_GT(f.car->CurrentSpeed(), 3.0f) << "it drives once running, while still starting";
}

TEST(VehicleController, ResetLiftsThreeUnitsKeepingRotationAndStopsMotion) {
  VehicleFixture f;
  f.Input().throttle = 0.6f;
  f.Input().wheelHeld = true;
  f.Input().wheelPosition = 0.7f;
  f.Seconds(5.0f);
  const engine::Vec3 p = f.bus->Position();
  const engine::Quat q = f.bus->Rotation();
  f.car->ResetVehicle();
  EXPECT_FLOAT_EQ(f.bus->Position().y, p.y + 3.0f);
  EXPECT_FLOAT_EQ(f.bus->Position().x, p.x);
  EXPECT_FLOAT_EQ(f.bus->Position().z, p.z);
  EXPECT_LT(engine::Quat::Angle(f.bus->Rotation(), q), 0.01f);
  EXPECT_EQ(f.body->Velocity().Length(), 0.0f);
  f.Input().Release();
  f.Seconds(3.0f);
  EXPECT_NEAR(f.bus->Position().y, p.y, 0.05f) << "it falls back onto its wheels";
}

TEST(VehicleController, GearButtonEngagesAfterTheDelayInSemiAutomatic) {
  VehicleFixture f;
  f.bus->AddComponent<engine::AudioSource>();
  auto& button = f.engine.ActiveScene().CreateObject("GearBox").AddComponent<engine::GearButton>();
  ASSERT_EQ(button.controller, f.car);
  f.car->Gears().SetMode(engine::Gearbox::Mode::kManual);
  const int delaySteps = static_cast<int>(std::round(f.car->Settings().gearShiftDelay / 0.02f));

  button.ChangeGear(1);
  EXPECT_EQ(f.car->Gears().GetMode(), engine::Gearbox::Mode::kSemiAutomatic);
  ASSERT_EQ(f.engine.Audio().Pending().size(), 1u);
  EXPECT_EQ(f.engine.Audio().Pending()[0].clip, "GearShift");
  f.Steps(delaySteps - 1);
  EXPECT_EQ(f.car->Gears().Gear(), 1);
  f.Steps(1);
  EXPECT_EQ(f.car->Gears().Gear(), -1);

  button.ChangeGear(0);
  f.Steps(delaySteps);
  EXPECT_EQ(f.car->Gears().Gear(), 1);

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
