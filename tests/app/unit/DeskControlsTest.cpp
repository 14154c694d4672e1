/*
 * Feeds DeskControls hand-made pointer and key states and checks the DriverInput it fills. Drive
 * is called once per frame and remembers the press between calls, so the order of calls in the
 * drag test matters: where a press began decides whether later movement turns the wheel. The
 * second test checks held buttons and keys one case at a time.
 */
#include "app/input/DeskControls.h"

#include <gtest/gtest.h>

#include "game/hud/SteeringControlsDisplay.h"

using app::DeskControls;
using app::InputState;

namespace {

// Only x varies, as the wheel follows horizontal travel; y is an arbitrary fixed height.
InputState Pointer(bool down, float x) {
  InputState s;
  s.pointerDown = down;
  s.pointerX = x;
  s.pointerY = 300.0f;
  return s;
}

}  // namespace

// A drag away from the buttons turns the wheel by its horizontal travel; a press that landed on a
// button never does, even when held and moved afterwards.
TEST(DeskControls, DragsTurnTheWheelButPressesOnButtonsDoNot) {
  constexpr float kWidth = 1000.0f;  // full turn after 0.2 * 1000 px
  DeskControls controls;
  engine::DriverInput out;
  controls.Drive(Pointer(true, 500), false, kWidth, "", out);
  EXPECT_TRUE(out.wheelHeld);
  EXPECT_FLOAT_EQ(out.wheelPosition, 0.0f);
  controls.Drive(Pointer(true, 450), false, kWidth, "", out);
  // 50 px left of the press at 500, over the 200 px of a full turn, gives -0.25. The next call is
  // 400 px to the right, which would be 2.0 and is held at 1.0.
  EXPECT_FLOAT_EQ(out.wheelPosition, -0.25f);
  controls.Drive(Pointer(true, 900), false, kWidth, "", out);
  EXPECT_FLOAT_EQ(out.wheelPosition, 1.0f) << "clamped at full lock";
  controls.Drive(Pointer(false, 900), false, kWidth, "", out);
  EXPECT_FALSE(out.wheelHeld);
  EXPECT_FLOAT_EQ(out.wheelPosition, 0.0f);

  controls.Drive(Pointer(true, 100), true, kWidth, "EngineOnButton", out);  // the press clicks a button
  EXPECT_FALSE(out.wheelHeld);
  controls.Drive(Pointer(true, 300), false, kWidth, "", out);  // still held, slid off the button
  EXPECT_FALSE(out.wheelHeld) << "a press that began on a button does not become a drag";
  // The release has to be seen by Drive: it ends the press that began on the button, so the
  // following one can start a drag.
  controls.Drive(Pointer(false, 300), false, kWidth, "", out);
  controls.Drive(Pointer(true, 300), false, kWidth, "", out);
  EXPECT_TRUE(out.wheelHeld) << "the next press off the buttons drags again";
}

TEST(DeskControls, TheSteeringButtonsSteerWhileHeldAndTheKeysGoToTheirOwnInput) {
  struct Case {
    const char* what;
    float keySteer;
    const char* held;
    bool left, right;
  };
  for (const Case& c :
       {Case{"nothing", 0.0f, "", false, false},
        Case{"left button", 0.0f, SteeringControlsDisplay::kLeftButtonName, true, false},
        Case{"right button", 0.0f, SteeringControlsDisplay::kRightButtonName, false, true},
        Case{"another button", 0.0f, "HornButton", false, false}, Case{"left key", -1.0f, "", false, false},
        Case{"right key", 1.0f, "", false, false}}) {
    SCOPED_TRACE(c.what);
    DeskControls controls;
    engine::DriverInput out;
    // A named button means the pointer is down on it; an empty name means no press at all, as in
    // the key cases.
    InputState s = Pointer(*c.held != '\0', 100);
    s.steer = c.keySteer;
    controls.Drive(s, *c.held != '\0', 1000.0f, c.held, out);
    EXPECT_EQ(out.leftButton, c.left);
    EXPECT_EQ(out.rightButton, c.right);
    // The key's value passes through unchanged and sets neither button flag: the left key gives -1
    // with leftButton still false.
    EXPECT_EQ(out.keyboardSteer, c.keySteer);
    EXPECT_FALSE(out.wheelHeld) << "holding a button is not a drag";
  }
}
