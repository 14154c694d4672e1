#include "app/input/MenuFocus.h"

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

using app::InputActions;
using app::MenuFocus;

namespace {

// Three buttons in a column (ids 10, 11, 12 from the top) and one to the right of the middle one
// (13, a back button).
const int kKeys[4] = {};
std::vector<MenuFocus::Target> Layout() {
  return {{10, &kKeys[0], {100, 500, 300, 560}, false},
          {11, &kKeys[1], {100, 400, 300, 460}, false},
          {12, &kKeys[2], {100, 300, 300, 360}, false},
          {13, &kKeys[3], {600, 380, 800, 440}, true}};
}

InputActions With(bool InputActions::*field) {
  InputActions a;
  a.*field = true;
  return a;
}

}  // namespace

TEST(MenuFocus, TabStepsThroughTheButtonsInOrderAndEnterPressesTheFocusedOne) {
  MenuFocus focus;
  const auto t = Layout();
  EXPECT_FALSE(focus.FocusedRect(t)) << "nothing is focused before the first move";
  EXPECT_FALSE(focus.Step(With(&InputActions::press), t, true))
      << "Enter with nothing focused presses nothing";
  focus.Step(With(&InputActions::focusNext), t, false);
  EXPECT_EQ(focus.FocusedRect(t)->y0, 500);
  focus.Step(With(&InputActions::focusPrev), t, false);
  EXPECT_EQ(focus.FocusedRect(t)->x0, 600) << "Shift+Tab wraps to the last";
  focus.Step(With(&InputActions::focusNext), t, false);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, false), 10);
}

TEST(MenuFocus, ArrowsGoToTheNearestButtonThatWayOnlyInMenus) {
  MenuFocus focus;
  const auto t = Layout();
  focus.Step(With(&InputActions::focusDown), t, true);  // first move focuses the first button
  focus.Step(With(&InputActions::focusDown), t, true);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, true), 11);
  focus.Step(With(&InputActions::focusRight), t, true);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, true), 13);
  focus.Step(With(&InputActions::focusRight), t, true);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, true), 13) << "nothing further right";
  focus.Step(With(&InputActions::focusLeft), t, false);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, true), 13) << "while driving the arrows steer";
}

TEST(MenuFocus, BackPressesTheTopBackButtonAndAVanishedButtonLosesTheFocus) {
  MenuFocus focus;
  auto t = Layout();
  EXPECT_EQ(focus.Step(With(&InputActions::back), t, true), 13);
  EXPECT_FALSE(focus.Step(With(&InputActions::back), t, false)) << "in a level Escape pauses instead";
  t.push_back({14, &t, {0, 0, 10, 10}, true});
  EXPECT_EQ(focus.Step(With(&InputActions::back), t, true), 14) << "the one drawn last is on top";

  focus.Step(With(&InputActions::focusNext), t, true);
  ASSERT_TRUE(focus.FocusedRect(t));
  t.erase(t.begin());
  EXPECT_FALSE(focus.FocusedRect(t));
  focus.Step({}, t, true);
  EXPECT_FALSE(focus.Step(With(&InputActions::press), t, true)) << "the focus went with its button";
}

TEST(MenuFocus, TheFirstMoveStartsInTheWindowOnTop) {
  MenuFocus focus;
  auto t = Layout();
  t[0].inFront = t[1].inFront = false;  // a window opened over the first two
  focus.Step(With(&InputActions::focusDown), t, true);
  EXPECT_EQ(focus.Step(With(&InputActions::press), t, true), 12);
}

TEST(MenuFocus, TheFrameSurroundsTheFocusedButton) {
  app::RenderFrame frame;
  MenuFocus::AddFrame(frame, {100, 200, 300, 260}, 2.0f);
  ASSERT_EQ(frame.ui.size(), 4u);
  // Offsets are in layout units: pixels / uiScale.
  EXPECT_FLOAT_EQ(frame.ui[0].rect.offsetMinX * 2.0f, 100 - MenuFocus::kFrameWidth);
  EXPECT_FLOAT_EQ(frame.ui[0].rect.offsetMaxY * 2.0f, 200);
  EXPECT_FLOAT_EQ(frame.ui[1].rect.offsetMinY * 2.0f, 260);
}

// The pad drives while the bus is in the player's hands; on a level's panels (a journey's DRIVE ON
// overlay with the bus held, the pause panel, the end panels) and in a menu it moves the focus,
// so the d-pad reaches DRIVE ON and A presses it.
TEST(MenuFocus, ThePadMovesThroughALevelsPanelsWhenTheBusIsNotInThePlayersHands) {
  engine::Engine engine;
  EXPECT_TRUE(app::GameApp::PadNavigatesButtons(engine)) << "a menu";
  auto& car = engine.ActiveScene().CreateObject("Bus").AddComponent<engine::VehicleController>();
  EXPECT_FALSE(app::GameApp::PadNavigatesButtons(engine)) << "driving";
  car.SetControlEnabled(false);
  EXPECT_TRUE(app::GameApp::PadNavigatesButtons(engine)) << "held at a stop or an overlay";
  car.SetControlEnabled(true);
  engine.SetTimeScale(0.001f);
  EXPECT_TRUE(app::GameApp::PadNavigatesButtons(engine)) << "paused";

  MenuFocus focus;
  const int key = 0;
  const std::vector<MenuFocus::Target> driveOn{{7, &key, {500, 100, 780, 170}, false}};
  EXPECT_FALSE(focus.Step(With(&InputActions::focusDown), driveOn, true).has_value());
  EXPECT_EQ(focus.Step(With(&InputActions::press), driveOn, true), 7);
}
