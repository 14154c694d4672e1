/*
 * Feeds made-up driver inputs to the steering and checks the demand it returns, from -1 for full
 * left to 1 for full right. An update takes the input, the scheme in use and a time step, and the
 * steering object carries its eased key or stick position on to the next update. Results therefore
 * depend on the updates before, and a check that needs a clean start makes a new object.
 */
#include "engine/vehicle/SteeringInput.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::DriverInput;
using Source = engine::SteeringInput::Source;

TEST(SteeringInput, EachSchemeListensToItsOwnSourceOnly) {
  struct Case {
    const char* what;
    Source source;
    DriverInput input;
    float demand;
  };
  DriverInput held;
  held.wheelHeld = true;
  held.wheelPosition = -0.4f;
  held.tilt = 0.9f;  // ignored by the wheel
  DriverInput tilted;
  tilted.tilt = 0.525f;  // halfway between the dead zone and full tilt
  tilted.rightButton = true;
  // The wheel held at full right is there to be ignored: the buttons scheme must still answer -1.
  DriverInput buttons;
  buttons.leftButton = true;
  buttons.wheelHeld = true;
  buttons.wheelPosition = 1.0f;
  DriverInput both;
  both.leftButton = both.rightButton = true;
  const Case cases[] = {
      {"held wheel follows the pointer", Source::kWheel, held, -0.4f},
      {"tilt is rescaled past its dead zone", Source::kTilt, tilted, 0.5f},
      {"tilt inside the dead zone is none", Source::kTilt,
       [] {
         DriverInput d;
         d.tilt = -0.04f;
         return d;
       }(),
       0.0f},
      {"left button is full left", Source::kButtons, buttons, -1.0f},
      {"both buttons cancel", Source::kButtons, both, 0.0f},
  };
  for (const Case& c : cases) {
    engine::SteeringInput s;
    EXPECT_NEAR(s.Update(c.input, c.source, 0.02f), c.demand, 1e-5f) << c.what;
  }
}

// A tap turns the wheels a little, a hold turns them fully, release brings them back; the same in
// every scheme when its own source is idle, and the on-screen wheel shows it.
TEST(SteeringInput, KeysEaseInReturnToTheCentreAndSteerInEveryScheme) {
  using engine::SteeringInput;
  for (Source source : {Source::kWheel, Source::kTilt, Source::kButtons}) {
    SCOPED_TRACE(static_cast<int>(source));
    SteeringInput s;
    DriverInput in;
    in.keyboardSteer = -1.0f;
    float d = 0.0f;
    for (int i = 0; i < 8; ++i) d = s.Update(in, source, 0.02f);  // a 0.16 s tap
    // The key position grows evenly and the curve is applied afterwards, so this formula holds
    // only while 0.16 * kKeyRate stays below 1.
    const float tap = std::pow(8 * 0.02f * SteeringInput::kKeyRate, SteeringInput::kKeyCurve);
    EXPECT_NEAR(d, -tap, 1e-4f);
    EXPECT_GT(d, -0.2f) << "a tap is a small turn";
    for (int i = 0; i < 30; ++i) d = s.Update(in, source, 0.02f);  // held 0.76 s in all
    EXPECT_FLOAT_EQ(d, -1.0f) << "a hold is full lock";
    EXPECT_FLOAT_EQ(s.Update(in, source, 0.02f, 0.4f), -0.4f) << "the speed limit scales it";
    in.keyboardSteer = 0.0f;
    // Getting from full lock to exactly 0 in 13 * 0.02 = 0.26 s takes a return rate of at least 1
    // / 0.26, about 3.85 per second.
    for (int i = 0; i < 13; ++i) d = s.Update(in, source, 0.02f);  // 0.26 s after release
    EXPECT_FLOAT_EQ(d, 0.0f) << "back in the centre";
    if (source == Source::kWheel) {
      EXPECT_FLOAT_EQ(s.WheelAngle(), 0.0f);
    }
    // Turning the other way first unwinds at the return rate.
    in.keyboardSteer = 1.0f;
    for (int i = 0; i < 40; ++i) s.Update(in, source, 0.02f);
    in.keyboardSteer = -1.0f;
    // The demand is still positive with the left key down: the position has come down from 1 by
    // 0.1 * kKeyReturnRate, and the curve is applied to what is left.
    d = s.Update(in, source, 0.1f);
    EXPECT_NEAR(d, std::pow(1.0f - 0.1f * SteeringInput::kKeyReturnRate, SteeringInput::kKeyCurve), 1e-4f);
  }
  // The scheme's own source wins while in use.
  SteeringInput s;
  DriverInput in;
  in.keyboardSteer = 1.0f;
  in.wheelHeld = true;
  in.wheelPosition = -0.3f;
  EXPECT_FLOAT_EQ(s.Update(in, Source::kWheel, 0.02f), -0.3f);
  in.leftButton = true;
  EXPECT_FLOAT_EQ(s.Update(in, Source::kButtons, 0.02f), -1.0f);
}

TEST(SteeringInput, AStickIsProportionalShapedAndSlewed) {
  using engine::SteeringInput;
  SteeringInput s;
  DriverInput in;
  in.steerAnalog = true;
  in.keyboardSteer = 0.5f;
  float d = 0.0f;
  // With steerAnalog set, keyboardSteer counts as a stick's deflection. One second of steps lets
  // the slew arrive, so only the curve shows.
  for (int i = 0; i < 50; ++i) d = s.Update(in, Source::kButtons, 0.02f);
  EXPECT_NEAR(d, std::pow(0.5f, SteeringInput::kStickCurve), 1e-5f) << "half deflection, less than half lock";
  in.keyboardSteer = -1.0f;
  // The slew limits the demand after shaping: one step takes 0.02 * kStickRate off the curved
  // value.
  d = s.Update(in, Source::kButtons, 0.02f);
  EXPECT_NEAR(d, std::pow(0.5f, SteeringInput::kStickCurve) - 0.02f * SteeringInput::kStickRate, 1e-5f)
      << "a flick to the other side is slewed";
}

TEST(SteeringInput, TiltForGivesBackTheDemand) {
  for (float demand : {-1.0f, -0.3f, 0.0f, 0.05f, 0.7f, 1.0f}) {
    engine::SteeringInput s;
    DriverInput in;
    in.tilt = engine::SteeringInput::TiltFor(demand);
    EXPECT_NEAR(s.Update(in, Source::kTilt, 0.02f), demand, 1e-5f) << demand;
  }
}
