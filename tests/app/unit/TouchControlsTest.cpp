/*
 * Tests how fingers become driver input, first on TouchControls alone and then in whole scenes.
 * The direct tests call Down, Move and Up by hand, then Drive, which asks Layout what lies under a
 * new finger and gives that finger a role it keeps until it lifts. The scene tests send SDL finger
 * events through an SdlTouchPlayer and read the outcome from the bus's speed and steering angle.
 * In both, the driver input changes only at the next Drive or frame, so a script sends its events,
 * steps, and then checks.
 */
#include "app/input/TouchControls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "SdlTouchPlayer.h"
#include "app/input/DeskControls.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/hud/TouchPedals.h"
#include "game/state/GameSettings.h"
#include "scenes/FreeRideFixture.h"
#include "scenes/NewCityLevelFixture.h"
#include "scenes/TestDriveFixture.h"

using app::TouchControls;
using Role = TouchControls::Role;

namespace {

// A 1000-pixel-wide screen with the two pedals at the right, the steering buttons at the left and a
// pause button at the top; everything else is open view.
std::string Layout(float x, float y) {
  // The narrower strip has to be tested first: x = 950 is also above 800 and would otherwise count
  // as the brake. The steering buttons below depend on the same order, as x = 50 is also under
  // 200.
  if (y > 600 && x > 900) return TouchPedals::kAcceleratorName;
  if (y > 600 && x > 800) return TouchPedals::kBrakeName;
  if (y > 600 && x < 100) return SteeringControlsDisplay::kLeftButtonName;
  if (y > 600 && x < 200) return SteeringControlsDisplay::kRightButtonName;
  if (y < 50) return "PauseButton";
  return "";
}

engine::DriverInput Drive(TouchControls& touch) {
  // A new input for each call, so whatever is held in the result comes from the fingers
  // TouchControls remembers and not from an earlier call.
  engine::DriverInput in;
  touch.Drive(Layout, 1000.0f, in);
  return in;
}

}  // namespace

TEST(TouchControls, OneFingerHoldsTheAcceleratorWhileAnotherTurnsTheWheel) {
  TouchControls touch;
  touch.Down(1, 950, 650);  // accelerator
  touch.Down(2, 500, 400);  // open view: the wheel
  engine::DriverInput in = Drive(touch);
  EXPECT_EQ(in.throttle, 1.0f);
  EXPECT_TRUE(in.wheelHeld);
  // The drag is measured from where the finger came down, so taking the wheel does not turn it.
  EXPECT_EQ(in.wheelPosition, 0.0f);

  // The wheel turns with the drag: a fifth of the width is full lock; the pedal stays pressed.
  touch.Move(2, 600, 380);
  in = Drive(touch);
  EXPECT_EQ(in.throttle, 1.0f);
  // From x = 500 to 600 is 100 pixels; with full lock at a fifth of 1000, that is 100 / 200 = 0.5.
  // The 20 pixels moved upwards do not count.
  EXPECT_NEAR(in.wheelPosition, 100.0f / (app::DeskControls::kWheelDragSpan * 1000.0f), 1e-5f);
  touch.Move(2, 100, 380);
  // Now 400 pixels left of the starting point, twice what full lock takes, so the result is held
  // at -1.
  EXPECT_EQ(Drive(touch).wheelPosition, -1.0f);

  // A pedal finger that slides off keeps its pedal; lifting it lets go of that pedal alone.
  touch.Move(1, 500, 500);
  // The finger is now over open view, yet it neither loses the pedal nor competes for the wheel.
  EXPECT_EQ(Drive(touch).throttle, 1.0f);
  touch.Up(1);
  in = Drive(touch);
  EXPECT_EQ(in.throttle, 0.0f);
  EXPECT_TRUE(in.wheelHeld);
  touch.Up(2);
  in = Drive(touch);
  EXPECT_FALSE(in.wheelHeld);
  EXPECT_EQ(touch.Fingers(), 0);
}

TEST(TouchControls, EachFingerKeepsTheControlItCameDownOn) {
  struct Case {
    const char* what;
    float x, y;
    Role role;
  };
  const Case cases[] = {
      {"accelerator", 950, 650, Role::kAccelerator}, {"brake", 850, 650, Role::kBrake},
      {"left button", 50, 650, Role::kSteerLeft},    {"right button", 150, 650, Role::kSteerRight},
      {"open view", 500, 300, Role::kWheel},         {"another button: a tap", 500, 20, Role::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so that an earlier finger cannot already hold the wheel.
    TouchControls touch;
    touch.Down(7, c.x, c.y);
    // Down only records the finger; the role is settled by the first Drive, which has the layout
    // to ask.
    EXPECT_EQ(touch.RoleOf(7), Role::kNew);
    const engine::DriverInput in = Drive(touch);
    EXPECT_EQ(touch.RoleOf(7), c.role);
    EXPECT_EQ(in.throttle, c.role == Role::kAccelerator ? 1.0f : 0.0f);
    EXPECT_EQ(in.brake, c.role == Role::kBrake ? 1.0f : 0.0f);
    EXPECT_EQ(in.leftButton, c.role == Role::kSteerLeft);
    EXPECT_EQ(in.rightButton, c.role == Role::kSteerRight);
    EXPECT_EQ(in.wheelHeld, c.role == Role::kWheel);
  }
}

TEST(TouchControls, BothPedalsAndASteeringButtonAtOnceAndOnlyOneFingerTakesTheWheel) {
  TouchControls touch;
  touch.Down(1, 850, 650);
  touch.Down(2, 950, 650);
  touch.Down(3, 150, 650);
  touch.Down(4, 400, 300);
  touch.Down(5, 600, 300);  // a second finger on open view holds nothing
  // 300 pixels to the right would be full lock if this finger had any say in the wheel.
  touch.Move(5, 900, 300);
  engine::DriverInput in = Drive(touch);
  EXPECT_EQ(in.brake, 1.0f);
  EXPECT_EQ(in.throttle, 1.0f);
  EXPECT_TRUE(in.rightButton);
  EXPECT_FALSE(in.leftButton);
  EXPECT_TRUE(in.wheelHeld);
  EXPECT_EQ(in.wheelPosition, 0.0f) << "the wheel follows finger 4 only";
  EXPECT_EQ(touch.RoleOf(5), Role::kNone);
  // A finger down again under an id that never came up starts afresh.
  touch.Down(1, 950, 650);
  // The result is dropped: the call is there to give the new finger its role.
  Drive(touch);
  EXPECT_EQ(touch.RoleOf(1), Role::kAccelerator);
  // Still five, as the second Down for id 1 replaced the old finger instead of adding one.
  EXPECT_EQ(touch.Fingers(), 5);
}

namespace {

// Bus-stop level 1 under SDL finger events, routed as the game's window loop routes them.
struct TouchLevel : NewCityLevelFixture {
  static constexpr int kW = SdlTouchPlayer::kW;
  // Members are built in the order written: the engine in the base comes first, then the player,
  // then the references into it. Moving driver or touch above player would bind them to an object
  // not yet built.
  SdlTouchPlayer player{engine, /*withTilt=*/false};
  engine::DriverInput& driver = player.driver;
  TouchControls& touch = player.touch;
  bool sdl = player.Started();

  explicit TouchLevel(const char* scheme) : NewCityLevelFixture(/*autoplay=*/false) {
    // Exactly one scheme gets 1 and the others 0, all before the level opens. The std::string
    // makes this a comparison of text; two char pointers would be compared by address.
    for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kTilt, GameSettings::kButtons})
      store.WriteInt(key, std::string(key) == scheme ? 1 : 0);
    store.WriteInt(GameSettings::kControlCount, 1);
    Open(1);
    Seconds(2.5);  // the engine starts
    player.Layout();
  }

  bool Centre(const std::string& name, float& x, float& y) { return player.Centre(name, x, y); }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) { player.Finger(type, id, x, y); }
  void Frame() { player.Frame(kFrame); }
  void Frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Frame();
  }
  engine::VehicleController& Car() { return *engine.FindComponent<engine::VehicleController>(); }
};

}  // namespace

TEST(TouchControls, InALevelOneFingerOnTheAcceleratorAndOneOnTheWheelDriveAndTurnTheBus) {
  TouchLevel f(GameSettings::kSteeringWheel);
  ASSERT_TRUE(f.sdl) << SDL_GetError();
  float gx = 0, gy = 0, bx = 0, by = 0;
  // ASSERT, not EXPECT: without a real centre the finger events below would press the wrong place.
  ASSERT_TRUE(f.Centre(TouchPedals::kAcceleratorName, gx, gy)) << "the HUD shows the accelerator";
  ASSERT_TRUE(f.Centre(TouchPedals::kBrakeName, bx, by)) << "the HUD shows the brake";
  ASSERT_TRUE(f.Car().EngineRunning());

  f.Finger(SDL_FINGERDOWN, 1, gx, gy);
  f.Frames(3.0f);
  const float straight = f.Car().CurrentSpeed();
  EXPECT_GT(straight, 8.0f) << "the accelerator alone drives the bus";
  EXPECT_NEAR(f.Car().SteerAngle(), 0.0f, 0.5f);

  // A second finger on the open street turns the wheel right while the first keeps its pedal.
  f.Finger(SDL_FINGERDOWN, 2, 640, 300);
  // A frame between touch and drag lets the finger take the wheel before it moves.
  f.Frame();
  // A tenth of the width, where a fifth is full lock, asks for half lock to the right.
  f.Finger(SDL_FINGERMOTION, 2, 640 + 0.1f * TouchLevel::kW, 300);
  f.Frames(0.6f);
  EXPECT_TRUE(f.driver.wheelHeld);
  EXPECT_EQ(f.driver.throttle, 1.0f);
  EXPECT_GT(f.Car().SteerAngle(), 3.0f) << "the bus steers right";
  EXPECT_GT(f.Car().CurrentSpeed(), straight);

  // Off the accelerator and onto the brake: the bus stops; the wheel finger lets go too.
  f.Finger(SDL_FINGERUP, 1, gx, gy);
  // The finger had moved on from x = 640, but TouchControls::Up takes only the id, so the place of
  // the lift does not matter there.
  f.Finger(SDL_FINGERUP, 2, 640, 300);
  f.Finger(SDL_FINGERDOWN, 3, bx, by);
  f.Frames(5.0f);
  EXPECT_EQ(f.driver.throttle, 0.0f);
  EXPECT_EQ(f.driver.brake, 1.0f);
  EXPECT_LT(f.Car().CurrentSpeed(), 1.0f);
  // Fingers 1 and 2 have lifted, which leaves only the one on the brake.
  EXPECT_EQ(f.touch.Fingers(), 1);
}

TEST(TouchControls, InALevelTheButtonsSchemeSteersWithAFingerOnASteeringButtonBesideThePedal) {
  TouchLevel f(GameSettings::kButtons);
  ASSERT_TRUE(f.sdl) << SDL_GetError();
  float gx = 0, gy = 0, lx = 0, ly = 0;
  ASSERT_TRUE(f.Centre(TouchPedals::kAcceleratorName, gx, gy));
  ASSERT_TRUE(f.Centre(SteeringControlsDisplay::kLeftButtonName, lx, ly)) << "the buttons scheme shows them";
  f.Finger(SDL_FINGERDOWN, 10, gx, gy);
  f.Finger(SDL_FINGERDOWN, 11, lx, ly);
  f.Frames(2.0f);
  EXPECT_TRUE(f.driver.leftButton);
  EXPECT_GT(f.Car().CurrentSpeed(), 5.0f);
  // Steering angles are negative to the left and positive to the right.
  EXPECT_LT(f.Car().SteerAngle(), -3.0f) << "the bus steers left";
}

TEST(TouchControls, AFingerTapOnAHudButtonStillClicksIt) {
  TouchLevel f(GameSettings::kSteeringWheel);
  ASSERT_TRUE(f.sdl) << SDL_GetError();
  float px = 0, py = 0;
  ASSERT_TRUE(f.Centre("PauseButton", px, py));
  f.Finger(SDL_FINGERDOWN, 4, px, py);
  // Down and up are both sent before a single frame runs, so even a tap this short has to click.
  f.Finger(SDL_FINGERUP, 4, px, py);
  f.Frame();
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
  EXPECT_FALSE(f.driver.wheelHeld) << "a tap on a button is not a turn of the wheel";
}

// The parking levels and the test drive have the same pedals and wheel: one finger holds GAS while
// another turns the wheel, then BRAKE stops the bus.
namespace {

struct TouchParking : FreeRideFixture {
  SdlTouchPlayer player{engine, /*withTilt=*/false};
  TouchParking() : FreeRideFixture(/*autoplay=*/false) {
    for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kTilt, GameSettings::kButtons})
      store.WriteInt(key, std::string(key) == GameSettings::kSteeringWheel ? 1 : 0);
    store.WriteInt(GameSettings::kControlCount, 1);
    Open(1);
    Seconds(2.5);
    player.Layout();
  }
};

// Unlike TouchParking this writes no scheme to the store. Its 50 frames of 0.02 s pass one second
// through the player before the script begins.
struct TouchTestDrive : TestDriveFixture {
  SdlTouchPlayer player{engine, /*withTilt=*/false};
  TouchTestDrive() : TestDriveFixture(TestDriveScene::Straight()) {
    for (int i = 0; i < 50; ++i) player.Frame(0.02f);
  }
};

// Scene needs a default constructor that leaves the bus ready to drive, plus engine and player
// members. The function returns void because the ASSERT macros leave it with a plain return.
template <class Scene>
void DriveTurnAndStopByTouch() {
  Scene f;
  SdlTouchPlayer& p = f.player;
  ASSERT_TRUE(p.Started()) << SDL_GetError();
  const auto frames = [&p](float seconds) {
    // The count is cut to a whole number: 2 s gives 100 frames and 5 s gives 250.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) p.Frame(0.02f);
  };
  // The word template is needed because the type of f depends on Scene; without it the < would be
  // read as less-than.
  auto& car = *f.engine.template FindComponent<engine::VehicleController>();
  float gx = 0, gy = 0, bx = 0, by = 0;
  ASSERT_TRUE(p.Centre(TouchPedals::kAcceleratorName, gx, gy)) << "the HUD shows GAS";
  ASSERT_TRUE(p.Centre(TouchPedals::kBrakeName, bx, by)) << "the HUD shows BRAKE";
  EXPECT_GT(gx, SdlTouchPlayer::kW * 0.75f) << "at the lower right";
  EXPECT_GT(gy, SdlTouchPlayer::kH * 0.6f);
  ASSERT_TRUE(car.EngineRunning());

  p.Finger(SDL_FINGERDOWN, 1, gx, gy);
  // Both fingers come down before the same frame here, so pedal and wheel are taken together from
  // a standstill.
  p.Finger(SDL_FINGERDOWN, 2, 640, 300);
  p.Frame(0.02f);
  p.Finger(SDL_FINGERMOTION, 2, 640 + 0.1f * SdlTouchPlayer::kW, 300);
  frames(2.0f);
  EXPECT_EQ(p.driver.throttle, 1.0f);
  EXPECT_TRUE(p.driver.wheelHeld);
  EXPECT_GT(car.CurrentSpeed(), 5.0f) << "GAS drives the bus";
  EXPECT_GT(car.SteerAngle(), 3.0f) << "the wheel finger steers right at the same time";

  p.Finger(SDL_FINGERUP, 1, gx, gy);
  p.Finger(SDL_FINGERUP, 2, 640, 300);
  // The brake is pressed under a new id in the same batch as the lifts, so the next frame goes
  // straight from GAS to BRAKE.
  p.Finger(SDL_FINGERDOWN, 3, bx, by);
  frames(5.0f);
  EXPECT_EQ(p.driver.brake, 1.0f);
  EXPECT_LT(car.CurrentSpeed(), 1.0f) << "BRAKE stops it";
}

}  // namespace

TEST(TouchControls, InAParkingLevelThePedalsAndTheWheelDriveTheBus) { DriveTurnAndStopByTouch<TouchParking>(); }

TEST(TouchControls, InTheTestDriveThePedalsAndTheWheelDriveTheBus) { DriveTurnAndStopByTouch<TouchTestDrive>(); }
