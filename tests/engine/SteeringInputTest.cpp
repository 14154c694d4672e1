#include "engine/vehicle/SteeringInput.h"

#include <gtest/gtest.h>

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
  DriverInput buttons;
  buttons.leftButton = true;
  buttons.wheelHeld = true;
  buttons.wheelPosition = 1.0f;
  DriverInput arrows;
  arrows.keyboardSteer = 1.0f;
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
      {"arrow keys stand in for the buttons", Source::kButtons, arrows, 1.0f},
      {"both buttons cancel", Source::kButtons, both, 0.0f},
  };
  for (const Case& c : cases) {
    engine::SteeringInput s;
    EXPECT_NEAR(s.Update(c.input, c.source, 0.02f), c.demand, 1e-5f) << c.what;
  }
}

TEST(SteeringInput, KeyboardEasesTheWheelAndItReturnsToTheCentre) {
  engine::SteeringInput s;
  DriverInput in;
  in.keyboardSteer = 1.0f;
  float after = 0.0f;
  for (int i = 0; i < 10; ++i) after = s.Update(in, Source::kWheel, 0.02f);
  EXPECT_NEAR(after, 10 * 0.02f * engine::SteeringInput::kKeyboardRate, 1e-5f);
  for (int i = 0; i < 100; ++i) after = s.Update(in, Source::kWheel, 0.02f);
  EXPECT_FLOAT_EQ(after, 1.0f);
  in.keyboardSteer = 0.0f;
  after = s.Update(in, Source::kWheel, 0.02f);
  EXPECT_NEAR(after, 1.0f - 0.02f * engine::SteeringInput::kReturnRate, 1e-5f);
  for (int i = 0; i < 100; ++i) after = s.Update(in, Source::kWheel, 0.02f);
  EXPECT_FLOAT_EQ(after, 0.0f);
}

TEST(SteeringInput, TiltForGivesBackTheDemand) {
  for (float demand : {-1.0f, -0.3f, 0.0f, 0.05f, 0.7f, 1.0f}) {
    engine::SteeringInput s;
    DriverInput in;
    in.tilt = engine::SteeringInput::TiltFor(demand);
    EXPECT_NEAR(s.Update(in, Source::kTilt, 0.02f), demand, 1e-5f) << demand;
  }
}
