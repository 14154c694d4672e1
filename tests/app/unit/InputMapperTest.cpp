/*
 * Key, pad and pointer events go into the mapper between frames, and each Step turns what has
 * gathered into one InputState. Held controls such as steering and throttle persist from Step to
 * Step, while actions and clicks are handed out by one Step and gone in the next. Tests therefore
 * call Step twice in a row to see that an event is used up. The order of events and Steps matters,
 * since one mapper lives through a whole test.
 */
#include <gtest/gtest.h>

#include "app/input/InputMapper.h"

using app::InputKey;
using app::InputMapper;
using app::InputState;
using app::PadButton;

namespace {

struct InputFixture : ::testing::Test {
  InputMapper mapper;
  // Anchored to the top-right corner: at 1280 x 720 and scale 1, offsets -74 to -10 cover x 1206
  // to 1270 and, counted down from the top, y 10 to 74.
  std::vector<app::Clickable> clickables{{7, {1, 1, 1, 1, -74, -74, -10, -10}}};
  InputState Step(float dt = 1.0f / 60.0f) { return mapper.Step(dt, clickables, 1280, 720, 1); }
};

}  // namespace

TEST_F(InputFixture, KeysSteerRawAndBothDirectionsCancel) {
  mapper.OnKey(InputKey::kRight, true);
  EXPECT_FLOAT_EQ(Step(0.1f).steer, 1.0f) << "the vehicle eases the keys, not the mapper";
  EXPECT_FALSE(Step().steerAnalog);
  mapper.OnKey(InputKey::kLeft, true);
  EXPECT_FLOAT_EQ(Step().steer, 0.0f);
  mapper.OnKey(InputKey::kRight, false);
  EXPECT_FLOAT_EQ(Step().steer, -1.0f);
}

TEST_F(InputFixture, GamepadStickAndTriggersDriveOutsideTheDeadZone) {
  mapper.OnKey(InputKey::kLeft, true);
  Step(1.0f);
  mapper.OnPadSteer(0.1f);  // inside the dead zone: the keyboard value stands
  EXPECT_FLOAT_EQ(Step(0.0f).steer, -1.0f);
  EXPECT_FALSE(Step(0.0f).steerAnalog);
  // If the rest of the travel is stretched linearly over 0 to 1, the dead zone is 0.15: (0.575 -
  // 0.15) / 0.85 = 0.5.
  mapper.OnPadSteer(0.575f);  // halfway past the dead zone
  EXPECT_NEAR(Step(0.0f).steer, 0.5f, 1e-5f);
  EXPECT_TRUE(Step(0.0f).steerAnalog);
  mapper.OnPadSteer(-1.0f);
  EXPECT_FLOAT_EQ(Step(0.0f).steer, -1.0f);
  mapper.OnPadThrottle(0.4f);
  mapper.OnPadBrake(1.5f);
  InputState s = Step();
  EXPECT_FLOAT_EQ(s.throttle, 0.4f);
  EXPECT_FLOAT_EQ(s.brake, 1.0f);
  // The key asks for full throttle and wins over the trigger, still held at 0.4.
  mapper.OnKey(InputKey::kThrottle, true);
  EXPECT_FLOAT_EQ(Step().throttle, 1.0f);
  mapper.OnPadButton(PadButton::kSouth, true);
  EXPECT_TRUE(Step().handbrake);
}

TEST_F(InputFixture, OneShotActionsFireOnceAndIgnoreKeyRepeat) {
  // kBack is listed twice because one press must raise both back and pause; the driving keys raise
  // focus moves as well.
  const struct {
    InputKey key;
    bool app::InputActions::*action;
  } cases[] = {
      {InputKey::kEngine, &app::InputActions::engineToggle},
      {InputKey::kReset, &app::InputActions::reset},
      {InputKey::kGear1, &app::InputActions::gearDrive},
      {InputKey::kGear2, &app::InputActions::gearReverse},
      {InputKey::kGearToggle, &app::InputActions::gearToggle},
      {InputKey::kHorn, &app::InputActions::horn},
      {InputKey::kMirror, &app::InputActions::mirror},
      {InputKey::kPause, &app::InputActions::pause},
      {InputKey::kHelp, &app::InputActions::help},
      {InputKey::kFrameTime, &app::InputActions::frameTime},
      {InputKey::kFullscreen, &app::InputActions::fullscreen},
      {InputKey::kBack, &app::InputActions::back},
      {InputKey::kBack, &app::InputActions::pause},
      {InputKey::kTab, &app::InputActions::focusNext},
      {InputKey::kEnter, &app::InputActions::press},
      {InputKey::kThrottle, &app::InputActions::focusUp},
      {InputKey::kBrake, &app::InputActions::focusDown},
      {InputKey::kLeft, &app::InputActions::focusLeft},
      {InputKey::kRight, &app::InputActions::focusRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    mapper.OnKey(c.key, true);
    mapper.OnKey(c.key, true, true);  // auto-repeat while held
    EXPECT_TRUE(Step().actions.*c.action);
    // The key is still down here, so the action follows the press and not the held state.
    EXPECT_FALSE(Step().actions.*c.action);
    mapper.OnKey(c.key, false);
    EXPECT_FALSE(Step().actions.*c.action);
  }
  mapper.OnPadButton(PadButton::kStart, true);
  mapper.OnPadButton(PadButton::kStart, true);
  EXPECT_TRUE(Step().actions.pause);
  EXPECT_FALSE(Step().actions.pause);
}

TEST_F(InputFixture, ShiftTabGoesBackAndThePadNavigatesMenus) {
  mapper.OnKey(InputKey::kShift, true);
  mapper.OnKey(InputKey::kTab, true);
  InputState s = Step();
  EXPECT_TRUE(s.actions.focusPrev);
  EXPECT_FALSE(s.actions.focusNext);
  // Tab is released first so that the next press counts as a new one, this time without Shift.
  mapper.OnKey(InputKey::kTab, false);
  mapper.OnKey(InputKey::kShift, false);
  mapper.OnKey(InputKey::kTab, true);
  EXPECT_TRUE(Step().actions.focusNext);

  const struct {
    PadButton button;
    bool app::InputActions::*action;
  } pad[] = {
      {PadButton::kSouth, &app::InputActions::press},     {PadButton::kEast, &app::InputActions::back},
      {PadButton::kEast, &app::InputActions::horn},       {PadButton::kDpadUp, &app::InputActions::focusUp},
      {PadButton::kDpadDown, &app::InputActions::focusDown}, {PadButton::kDpadLeft, &app::InputActions::focusLeft},
      {PadButton::kDpadRight, &app::InputActions::focusRight},
  };
  for (const auto& c : pad) {
    SCOPED_TRACE(static_cast<int>(c.button));
    mapper.OnPadButton(c.button, true);
    EXPECT_TRUE(Step().actions.*c.action);
    EXPECT_FALSE(Step().actions.*c.action);
    mapper.OnPadButton(c.button, false);
  }
}

TEST_F(InputFixture, PressesResolveToClickableIdsOnce) {
  mapper.OnPointerDown(1250, 30);  // inside the top-right button
  mapper.OnPointerUp(1250, 30);
  // No release follows, so pointerDown stays true at x 640 while the only id comes from the first
  // press.
  mapper.OnPointerDown(640, 360);  // on nothing
  InputState s = Step();
  EXPECT_EQ(s.clicked, std::vector<int>{7});
  EXPECT_TRUE(s.pointerDown);
  EXPECT_FLOAT_EQ(s.pointerX, 640);
  EXPECT_TRUE(Step().clicked.empty());
}
