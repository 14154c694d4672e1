/*
 * Checks that the steering display shows the control belonging to the bus's input scheme and draws
 * the wheel at its current position. The static picture and angle functions are tested on their
 * own first. The display then runs inside an engine, where it follows the controller from frame to
 * frame, so every change is given one frame before the result is read.
 */
#include "game/hud/SteeringControlsDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"

TEST(SteeringControlsDisplay, WheelPicturesRunFromFullLeftThroughUprightToFullRight) {
  const int last = SteeringControlsDisplay::kWheelFrames - 1;
  struct Case {
    float angle;
    int frame;
  };
  // Positions beyond -1 and 1 are held at the end pictures, and NAN, which has no place on the
  // scale, gives the upright one.
  for (const Case& c : {Case{-1.0f, 0}, Case{-5.0f, 0}, Case{0.0f, last / 2}, Case{1.0f, last},
                        Case{3.0f, last}, Case{NAN, last / 2}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(SteeringControlsDisplay::WheelPicture(c.angle), "SteeringWheel" + std::to_string(c.frame));
  }
  EXPECT_FLOAT_EQ(SteeringControlsDisplay::FrameDegrees(0), -SteeringControlsDisplay::kFullTurnDegrees);
  EXPECT_FLOAT_EQ(SteeringControlsDisplay::FrameDegrees(last / 2), 0.0f);
  EXPECT_FLOAT_EQ(SteeringControlsDisplay::FrameDegrees(last), SteeringControlsDisplay::kFullTurnDegrees);
}

// The control on screen follows the scheme the bus listens to, switched while the level runs.
TEST(SteeringControlsDisplay, ShowsTheWheelOrTheButtonsOfTheBusesSchemeAndNothingForTilt) {
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  auto& car = scene.CreateObject("Bus").AddComponent<engine::VehicleController>();
  engine::SceneObject& hud = scene.CreateObject("SteeringControls");
  auto& display = hud.AddComponent<SteeringControlsDisplay>();
  display.wheel = &hud.CreateChild("SteeringWheel").AddComponent<engine::Image>();
  display.leftButton = &hud.CreateChild(SteeringControlsDisplay::kLeftButtonName);
  display.rightButton = &hud.CreateChild(SteeringControlsDisplay::kRightButtonName);
  struct Case {
    const char* scheme;
    bool wheelFlag, tiltFlag;
    bool wheelShown, buttonsShown;
  };
  // The rows share one display, so each is also a switch from the row before. The last sets both
  // flags and shows that the wheel wins over tilt.
  for (const Case& c :
       {Case{"wheel", true, false, true, false}, Case{"tilt", false, true, false, false},
        Case{"buttons", false, false, false, true}, Case{"wheel again", true, true, true, false}}) {
    SCOPED_TRACE(c.scheme);
    car.SetSteeringWheelInput(c.wheelFlag);
    car.SetTiltInput(c.tiltFlag);
    engine.RunFrames(1);
    EXPECT_EQ(display.wheel->Object().ActiveSelf(), c.wheelShown);
    EXPECT_EQ(display.leftButton->ActiveSelf(), c.buttonsShown);
    EXPECT_EQ(display.rightButton->ActiveSelf(), c.buttonsShown);
  }
  engine::DriverInput held;
  held.wheelHeld = true;
  held.wheelPosition = 0.6f;
  // The last row left the wheel scheme on, so the wheel is visible here. Position 0.6 lies (0.6 +
  // 1) / 2 = 0.8 of the way from full left to full right; with a last index of 24 that is 19.2,
  // hence frame 19.
  car.Steering().Update(held, engine::SteeringInput::Source::kWheel, 0.02f);
  engine.RunFrames(1);
  EXPECT_EQ(display.wheel->Picture(), "SteeringWheel19") << "0.6 of full right, drawn as the nearest frame";
  display.wheel->SetPicture(SteeringControlsDisplay::WheelPicture(0.0f));  // set elsewhere, same angle
  engine.RunFrames(1);
  EXPECT_EQ(display.wheel->Picture(), "SteeringWheel19")
      << "the picture follows the wheel, not only its changes";
  // The scheme flags are untouched, so it is the inactive bus alone that hides the control.
  car.Object().SetActive(false);  // no bus: nothing to steer
  engine.RunFrames(1);
  EXPECT_FALSE(display.wheel->Object().ActiveSelf());
  EXPECT_FALSE(display.leftButton->ActiveSelf());
}
