#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SdlTouchPlayer.h"
#include "engine/core/DebugLog.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/DrivingControls.h"
#include "game/hud/LevelHints.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/hud/TouchPedals.h"
#include "game/state/GameSettings.h"
#include "scenes/CityToCityFixture.h"
#include "scenes/FreeRideFixture.h"
#include "scenes/NewCityLevelFixture.h"
#include "scenes/TestDriveFixture.h"

namespace {

constexpr float kFrame = 0.02f;

// The pedals and steering buttons act while a finger holds them; the rest act on a tap.
bool IsHeld(const std::string& name) {
  return name == TouchPedals::kAcceleratorName || name == TouchPedals::kBrakeName ||
         name == SteeringControlsDisplay::kLeftButtonName ||
         name == SteeringControlsDisplay::kRightButtonName;
}
// A button drawn this frame that a press would reach: bound, interactable, its centre on screen.
struct Drawn {
  std::string name;
  const engine::Button* button = nullptr;
  float x = 0, y = 0;  // its centre, window pixels from the top-left
};

std::vector<Drawn> DrawnControls(const SdlTouchPlayer& p) {
  std::vector<Drawn> out;
  for (const app::Clickable& c : p.frame.clickables) {
    const engine::Button* b = p.adapter.ButtonAt(c.id);
    // The steering buttons carry no binding: the touch controls read which one a finger holds.
    if (b == nullptr || !(b->IsBound() || IsHeld(b->Object().Name())) || !b->Interactable()) continue;
    const app::PixelRect r =
        app::UiLayout::Resolve(c.rect, SdlTouchPlayer::kW, SdlTouchPlayer::kH, p.frame.uiScale);
    const float x = (r.x0 + r.x1) / 2, y = SdlTouchPlayer::kH - (r.y0 + r.y1) / 2;
    if (x < 0 || y < 0 || x >= SdlTouchPlayer::kW || y >= SdlTouchPlayer::kH) continue;
    out.push_back({b->Object().Name(), b, x, y});
  }
  return out;
}

std::vector<std::string> Names(const std::vector<Drawn>& controls) {
  std::vector<std::string> out;
  for (const Drawn& d : controls) out.push_back(d.name);
  return out;
}

void Frames(SdlTouchPlayer& p, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) p.Frame(kFrame);
}

// What a press of a control does, seen from outside; checked after the press's frame.
using Effects = std::map<std::string, std::function<bool()>>;

bool Holds(const engine::DriverInput& in, const std::string& name) {
  if (name == TouchPedals::kAcceleratorName) return in.throttle == 1.0f;
  if (name == TouchPedals::kBrakeName) return in.brake == 1.0f;
  if (name == SteeringControlsDisplay::kLeftButtonName) return in.leftButton;
  return in.rightButton;
}

// A finger presses d: holds it for a few frames when it is held, taps it otherwise. Reports what
// did not happen: the finger landing elsewhere, the binding not running, the effect not taking.
void Press(SdlTouchPlayer& p, const Drawn& d, const Effects& effects) {
  SCOPED_TRACE(d.name);
  const engine::Button* under = p.ButtonAt(d.x, d.y);
  ASSERT_EQ(under, d.button) << "a finger at its centre lands on "
                             << (under != nullptr ? under->Object().Name() : std::string("nothing"));
  const std::size_t before = p.clicked.size();
  const bool bound = d.button->IsBound();  // read now: a press may close the scene and its buttons
  constexpr SDL_FingerID kFinger = 7;
  p.Finger(SDL_FINGERDOWN, kFinger, d.x, d.y);
  if (IsHeld(d.name)) {
    p.Frame(kFrame);
    p.Frame(kFrame);
    EXPECT_TRUE(Holds(p.driver, d.name)) << "held by the finger";
    p.Finger(SDL_FINGERUP, kFinger, d.x, d.y);
    p.Frame(kFrame);
    EXPECT_FALSE(Holds(p.driver, d.name)) << "let go with the finger";
  } else {
    p.Finger(SDL_FINGERUP, kFinger, d.x, d.y);
    p.Frame(kFrame);
  }
  if (bound) {
    ASSERT_GT(p.clicked.size(), before) << "the tap ran no binding";
    EXPECT_EQ(p.clicked[before], d.name) << "the tap ran its binding";
  }
  auto effect = effects.find(d.name);
  if (effect != effects.end()) {
    EXPECT_TRUE(effect->second()) << "the press took effect";
  }
}

// Presses the drawn control named name; false (and a failure) when none is drawn.
bool PressNamed(SdlTouchPlayer& p, const std::string& name, const Effects& effects = {}) {
  const std::vector<Drawn> now = DrawnControls(p);
  auto it = std::find_if(now.begin(), now.end(), [&](const Drawn& n) { return n.name == name; });
  EXPECT_NE(it, now.end()) << name << " is drawn; drawn now: " << ::testing::PrintToString(Names(now));
  if (it != now.end()) Press(p, *it, effects);
  return it != now.end();
}

// Every control of the HUD as drawn now, pressed by a finger one after another in the order of
// `first` (then the rest as drawn), the pause button last; then the pause panel's: RESUME, then
// (paused again) RESTART, which opens the scene afresh, then MENU (paused again), which leaves it.
// Returns the names of the HUD's controls.
std::vector<std::string> PressEveryControl(SdlTouchPlayer& p, const Effects& effects,
                                           const std::vector<std::string>& first,
                                           const std::function<bool()>& paused) {
  std::vector<Drawn> hud = DrawnControls(p);
  const auto rank = [&](const Drawn& d) {
    if (d.name == "PauseButton") return 1000;
    auto it = std::find(first.begin(), first.end(), d.name);
    return it == first.end() ? 500 : static_cast<int>(it - first.begin());
  };
  std::stable_sort(hud.begin(), hud.end(), [&](const Drawn& a, const Drawn& b) { return rank(a) < rank(b); });
  if (hud.empty() || hud.back().name != "PauseButton") {
    ADD_FAILURE() << "no pause button drawn; drawn: " << ::testing::PrintToString(Names(hud));
    return Names(hud);
  }
  const std::vector<std::string> names = Names(hud);
  for (const Drawn& d : hud) {
    // Each press is of the control as drawn now (an earlier press may have moved or hidden it).
    const std::vector<Drawn> now = DrawnControls(p);
    auto it = std::find_if(now.begin(), now.end(), [&](const Drawn& n) { return n.button == d.button; });
    if (d.name == "HintOkButton" && it == now.end()) continue;  // the hint went away on its own
    EXPECT_NE(it, now.end()) << d.name << " is no longer drawn";
    if (it == now.end()) continue;
    Press(p, *it, effects);
    if (::testing::Test::HasFatalFailure()) return names;
  }
  EXPECT_TRUE(paused()) << "the pause button paused the scene";

  const auto pressNamed = [&](const std::string& name) { return PressNamed(p, name, effects); };
  if (!pressNamed("ResumeButton")) return names;
  EXPECT_FALSE(paused()) << "RESUME plays on";
  EXPECT_EQ(p.engine.TimeScale(), 1.0f);

  pressNamed("PauseButton");
  const std::vector<Drawn> panel = DrawnControls(p);
  if (std::any_of(panel.begin(), panel.end(), [](const Drawn& d) { return d.name == "RestartButton"; })) {
    // A mark left in the scene as it is: a scene opened afresh has none.
    p.engine.ActiveScene().CreateObject("LeftBeforeTheRestart");
    pressNamed("RestartButton");
    // The scene opens afresh behind the loading bar: its HUD comes back, running.
    bool back = false;
    for (int i = 0; i < 500 && !back; ++i) {
      p.Frame(kFrame);
      const std::vector<Drawn> now = DrawnControls(p);
      back = p.engine.Find("LeftBeforeTheRestart") == nullptr && !paused() &&
             std::any_of(now.begin(), now.end(), [](const Drawn& d) { return d.name == "PauseButton"; });
    }
    EXPECT_TRUE(back) << "RESTART opened the scene again";
    EXPECT_EQ(p.engine.TimeScale(), 1.0f);
    pressNamed("PauseButton");
  }
  // MENU leaves for the main menu (not in these tests' catalogues: the load says so and stops).
  engine::DebugLog::ClearCaptured();
  pressNamed("MenuButton");
  bool left = false;
  for (int i = 0; i < 500 && !left; ++i) {
    p.Frame(kFrame);
    left = engine::DebugLog::Contains("Scene \"MainMenu\" is not in the scene catalogue; nothing was loaded");
  }
  EXPECT_TRUE(left) << "MENU asked for the main menu";
  return names;
}

// The effects of the driving HUD's controls (DrivingControls), and of the first level's hint.
Effects DrivingEffects(engine::Engine& e, DrivingControls& hud) {
  const auto car = [&e] { return e.FindComponent<engine::VehicleController>(); };
  const auto shown = [](const engine::SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); };
  const bool mirror = hud.backMirrorBool;
  const int horns = engine::DebugLog::Count("Turn On Sound To Hear");
  const auto* hints = e.FindComponent<LevelHints>();
  return {
      {"EngineOffButton",
       [=] { return car()->GetEngineState() == engine::VehicleController::EngineState::kOff; }},
      {"EngineOnButton",
       [=] { return car()->GetEngineState() == engine::VehicleController::EngineState::kCranking; }},
      {"ReverseButton", [=, &hud] { return shown(hud.gearR) && !shown(hud.gearD); }},
      {"DriveButton", [=, &hud] { return shown(hud.gearD) && !shown(hud.gearR); }},
      {"ResetButton", [=] { return car()->SecondsSinceReset() < 0.1; }},
      {"MirrorButton", [=, &hud] { return hud.backMirrorBool != mirror && shown(hud.backMirror); }},
      {"HornButton", [=] { return engine::DebugLog::Count("Turn On Sound To Hear") == horns + 1; }},
      {"HintOkButton",
       [&e, was = hints != nullptr ? hints->Showing() : -1] {
         const auto* now = e.FindComponent<LevelHints>();
         return was >= 0 && now != nullptr && now->Showing() != was;  // put away (the next may follow)
       }},
  };
}

const std::vector<std::string> kOrder = {"EngineOffButton", "EngineOnButton", "ReverseButton", "DriveButton"};

void PlayInTheButtonsScheme(platform::PreferenceStore& store) {
  for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kTilt, GameSettings::kButtons})
    store.WriteInt(key, std::string(key) == GameSettings::kButtons ? 1 : 0);
  store.WriteInt(GameSettings::kControlCount, 1);
  store.WriteInt("Sound", 0);
}

template <typename Ui>
bool PausedBy(const Ui& ui) {
  return ui.pauseMenuPanel != nullptr && ui.pauseMenuPanel->ActiveInHierarchy();
}

// The driving HUD of the three level kinds has the same controls, each within a finger's reach.
const std::vector<std::string> kLevelHud = {"EngineOffButton",
                                            "EngineOnButton",
                                            "ReverseButton",
                                            "DriveButton",
                                            "HornButton",
                                            "ResetButton",
                                            "MirrorButton",
                                            TouchPedals::kBrakeName,
                                            TouchPedals::kAcceleratorName,
                                            SteeringControlsDisplay::kLeftButtonName,
                                            SteeringControlsDisplay::kRightButtonName,
                                            "PauseButton"};

// Every one of them was among the controls pressed (a control added later is pressed too).
void ExpectLevelHud(const std::vector<std::string>& pressed) {
  for (const std::string& name : kLevelHud)
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), name), pressed.end())
        << name << " is not drawn; drawn: " << ::testing::PrintToString(pressed);
}

// Level 1 of a level kind, opened in the buttons scheme and played by a finger on each control;
// `first`: controls to press before the driving HUD's own order.
template <typename Fixture>
std::vector<std::string> PressEveryLevelControl(std::vector<std::string> first = {}) {
  Fixture f(/*autoplay=*/false);
  SdlTouchPlayer p(f.engine, /*withTilt=*/false);
  EXPECT_TRUE(p.Started()) << SDL_GetError();
  PlayInTheButtonsScheme(f.store);
  f.Open(1);
  Frames(p, 2.5f);
  first.insert(first.end(), kOrder.begin(), kOrder.end());
  return PressEveryControl(p, DrivingEffects(f.engine, f.Ui()), first, [&] { return PausedBy(f.Ui()); });
}

}  // namespace

TEST(TouchReach, EveryControlOfABusStopLevelIsPressedByAFinger) {
  // The first level's first hint is up: its OK too.
  const auto names = PressEveryLevelControl<NewCityLevelFixture>({"HintOkButton"});
  EXPECT_NE(std::find(names.begin(), names.end(), "HintOkButton"), names.end());
  ExpectLevelHud(names);
}

TEST(TouchReach, EveryControlOfACityToCityJourneyIsPressedByAFinger) {
  ExpectLevelHud(PressEveryLevelControl<CityToCityFixture>());
}

TEST(TouchReach, EveryControlOfAParkingLevelIsPressedByAFinger) {
  ExpectLevelHud(PressEveryLevelControl<FreeRideFixture>());
}

TEST(TouchReach, EveryControlOfTheTestDriveIsPressedByAFinger) {
  TestDriveFixture f(TestDriveScene::Straight());
  SdlTouchPlayer p(f.engine, /*withTilt=*/false);
  ASSERT_TRUE(p.Started()) << SDL_GetError();
  Frames(p, 1.0f);
  const auto paused = [&] {
    const auto* menu = f.engine.FindComponent<PauseMenu>();
    return menu != nullptr && menu->pausePanel != nullptr && menu->pausePanel->ActiveInHierarchy();
  };
  const auto names = PressEveryControl(p, {}, {}, paused);
  EXPECT_NE(std::find(names.begin(), names.end(), "PauseButton"), names.end());
}

// The time-out offer and the fail panel of a bus-stop level, each button pressed by a finger: WATCH
// VIDEO buys time, and at the next time-out the level fails; RESTART there opens it afresh; at its
// time-out NO THANKS fails it at once; MENU there leaves for the main menu. (The countdown is cut
// short by the test, so nobody waits 75 s.)
TEST(TouchReach, TheTimeOutOfferAndTheFailPanelArePressedByAFinger) {
  NewCityLevelFixture f(/*autoplay=*/false);
  SdlTouchPlayer p(f.engine, /*withTilt=*/false);
  ASSERT_TRUE(p.Started()) << SDL_GetError();
  f.Open(1);
  Frames(p, 1.0f);
  const auto until = [&](const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) p.Frame(kFrame);
    return done();
  };
  const auto offer = [&] { return f.Shown(f.Bus().FailedRewardedPanel); };
  const auto failed = [&] { return f.Shown(f.Ui().lvlFailPanel); };

  f.Bus().timer = 0.5f;
  ASSERT_TRUE(until(offer, 2.0f)) << "the offer comes at the time-out";
  ASSERT_TRUE(PressNamed(p, "WatchVideoButton",
                         {{"WatchVideoButton", [&] { return !offer() && f.Bus().timer > 100.0f; }}}));
  Frames(p, 1.0f);
  EXPECT_FALSE(failed()) << "the bought time runs";
  f.Bus().timer = 0.5f;
  ASSERT_TRUE(until(failed, 10.0f)) << "the offer is made once; the next time-out fails the level";
  EXPECT_FALSE(offer());

  p.engine.ActiveScene().CreateObject("LeftBeforeTheRestart");
  ASSERT_TRUE(PressNamed(p, "RestartButton"));
  ASSERT_TRUE(until([&] { return f.engine.Find("LeftBeforeTheRestart") == nullptr && !failed(); }, 10.0f))
      << "RESTART on the fail panel opened the level afresh";
  Frames(p, 1.0f);
  f.Bus().timer = 0.5f;
  ASSERT_TRUE(until(offer, 2.0f)) << "the restarted level makes its offer again";
  ASSERT_TRUE(PressNamed(p, "NoThanksButton"));
  ASSERT_TRUE(until(failed, 1.0f)) << "NO THANKS fails the level";
  EXPECT_FALSE(offer());

  engine::DebugLog::ClearCaptured();
  ASSERT_TRUE(PressNamed(p, "MenuButton"));
  EXPECT_TRUE(until(
      [] {
        return engine::DebugLog::Contains(
            "Scene \"MainMenu\" is not in the scene catalogue; nothing was loaded");
      },
      10.0f))
      << "MENU on the fail panel asked for the main menu";
}
