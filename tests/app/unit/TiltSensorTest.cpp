#include "app/input/TiltSensor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/input/InputMapper.h"
#include "app/input/SdlInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameSettings.h"
#include "scenes/NewCityLevelFixture.h"

using app::TiltSensor;

namespace {

constexpr float kG = 9.81f;

// The accelerometer of a phone whose top points at `degrees` clockwise from straight up (90: held
// on its left side, as a landscape game is), in the phone's own axes: gravity's reaction points up.
void Hold(TiltSensor& t, float degrees, float flatness = 0.0f) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  const float inPlane = kG * std::cos(flatness * std::numbers::pi_v<float> / 180.0f);
  const float out = kG * std::sin(flatness * std::numbers::pi_v<float> / 180.0f);
  t.OnAccelerometer(3, -inPlane * std::sin(a), inPlane * std::cos(a), out);
}

float Settled(TiltSensor& t) {
  for (int i = 0; i < 120; ++i) t.Step(1.0f / 60.0f);
  return t.Tilt();
}

}  // namespace

TEST(TiltSensor, TurningThePhoneLikeAWheelSteersFromWhereverItWasHeldAtTheStart) {
  struct Case {
    const char* what;
    float centre;  // how the player holds the phone at the start
  };
  const Case cases[] = {{"portrait", 0.0f},
                        {"landscape, top to the left", -90.0f},
                        {"landscape, top to the right", 90.0f},
                        {"landscape, a little askew", -80.0f},
                        {"upside down (across the ±180° seam)", 180.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiltSensor t;
    EXPECT_FALSE(t.HasReading());
    Hold(t, c.centre);
    EXPECT_TRUE(t.HasReading());
    EXPECT_NEAR(Settled(t), 0.0f, 1e-4f) << "the first reading is the centre";
    Hold(t, c.centre + 15.0f);
    EXPECT_NEAR(Settled(t), 0.5f, 1e-3f) << "clockwise steers right, half lock at 15 degrees";
    Hold(t, c.centre - 30.0f);
    EXPECT_NEAR(Settled(t), -1.0f, 1e-3f);
    Hold(t, c.centre - 60.0f);
    EXPECT_NEAR(Settled(t), -1.0f, 1e-3f) << "beyond full lock is full lock";
  }
}

TEST(TiltSensor, RecalibratingTakesTheNextHoldAsTheNewCentre) {
  TiltSensor t;
  Hold(t, -90.0f);
  Hold(t, -70.0f);
  EXPECT_GT(Settled(t), 0.6f);
  t.Recalibrate();
  Hold(t, -70.0f);
  EXPECT_NEAR(Settled(t), 0.0f, 1e-4f);
  EXPECT_NEAR(t.CentreRadians(),
              std::atan2(kG * std::cos(-70.0f * std::numbers::pi_v<float> / 180.0f),
                         kG * std::sin(70.0f * std::numbers::pi_v<float> / 180.0f)),
              1e-4f);
}

TEST(TiltSensor, JitterIsSmoothedAFlatPhoneAndOtherSensorsAreNotRead) {
  TiltSensor t;
  Hold(t, 0.0f);
  Hold(t, 15.0f);
  // A sudden turn reaches the steering within a few frames, not in one.
  const float first = t.Step(1.0f / 60.0f);
  EXPECT_GT(first, 0.05f);
  EXPECT_LT(first, 0.4f);
  EXPECT_NEAR(Settled(t), 0.5f, 1e-3f);
  // Lying almost flat on a table: the angle in the screen's plane means nothing; the tilt stays.
  Hold(t, -30.0f, /*flatness=*/85.0f);
  EXPECT_NEAR(Settled(t), 0.5f, 1e-3f);
  t.OnAccelerometer(3, NAN, kG, 0.0f);
  EXPECT_NEAR(Settled(t), 0.5f, 1e-3f);
  // Once a sensor is chosen, another's readings are ignored.
  t.SetSensor(4);
  Hold(t, -30.0f);
  EXPECT_NEAR(Settled(t), 0.5f, 1e-3f);
  t.OnAccelerometer(4, 0.0f, kG, 0.0f);
  EXPECT_NEAR(Settled(t), 0.0f, 1e-3f);
}

// A bus-stop level in the tilt scheme, steered by nothing but SDL sensor events through SdlInput.
TEST(TiltSensor, InALevelSensorEventsSteerTheBusInTheTiltScheme) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    NewCityLevelFixture f(/*autoplay=*/false);
    for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kButtons}) f.store.WriteInt(key, 0);
    f.store.WriteInt(GameSettings::kTilt, 1);
    f.store.WriteInt(GameSettings::kControlCount, 1);
    engine::DriverInput driver;
    f.engine.Provide<engine::DriverInput>(&driver);
    app::InputMapper mapper;
    app::SdlInput input(mapper);
    TiltSensor tilt;
    input.SetTilt(&tilt);
    f.Open(1);
    f.Seconds(2.5);
    auto* car = f.engine.FindComponent<engine::VehicleController>();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->SteeringSource(), engine::SteeringInput::Source::kTilt);

    const auto reading = [](float degrees) {
      SDL_Event e{};
      e.type = SDL_SENSORUPDATE;
      e.sensor.which = 0;
      const float a = (degrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;  // held in landscape
      e.sensor.data[0] = -kG * std::sin(a);
      e.sensor.data[1] = kG * std::cos(a);
      e.sensor.data[2] = 0.0f;
      SDL_PushEvent(&e);
    };
    const auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        input.Poll(1280, 720);
        driver.throttle = 0.6f;
        if (tilt.HasReading()) driver.tilt = tilt.Step(NewCityLevelFixture::kFrame);
        f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
      }
    };
    reading(0.0f);
    frames(50);
    EXPECT_NEAR(car->SteerAngle(), 0.0f, 0.5f) << "held at the centre: straight on";
    reading(20.0f);
    frames(30);
    EXPECT_GT(driver.tilt, 0.5f);
    EXPECT_GT(car->SteerAngle(), 3.0f) << "turned clockwise: the bus steers right";
    reading(-20.0f);
    frames(40);
    EXPECT_LT(car->SteerAngle(), -3.0f) << "and back the other way";
  }
  SDL_Quit();
}
