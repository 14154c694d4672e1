#include "scenes/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/GearButton.h"
#include "game/hud/InterfaceManager.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/hud/TouchPedals.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace UiKit {

using namespace UiBuild;

namespace {

void Bound(engine::Button& b, DrivingControls& ui, const char* operation) {
  b.BindOperation(ui, operation);
}

// The wheel above the engine buttons, or in its place the left and right buttons; the display shows
// the one the bus's steering scheme uses. The buttons steer while held, so they carry no binding.
void SteeringControls(SceneObject& hud) {
  SceneObject& controls = Element(hud, "SteeringControls", Rect{});
  auto& display = controls.AddComponent<SteeringControlsDisplay>();
  display.wheel =
      &Picture(controls, "SteeringWheel", Centered({0, 0}, {210, 210}, {390, 175}), Color::White());
  display.wheel->SetPicture(SteeringControlsDisplay::WheelPicture(0.0f));
  const auto arrow = [&controls](const char* name, float x, const char* label) {
    SceneObject& b = ButtonAt(controls, name, Centered({0, 0}, {100, 90}, {x, 150}), label).Object();
    b.GetComponent<engine::Text>()->SetSize(52.0f);
    return &b;
  };
  display.leftButton = arrow(SteeringControlsDisplay::kLeftButtonName, 340, "<");
  display.rightButton = arrow(SteeringControlsDisplay::kRightButtonName, 460, ">");
}

// The brake and, right of it, the accelerator in the bottom-right corner under the gear buttons, big
// enough for a thumb. They drive while held, so their binding does nothing: the front end reads
// which one a finger or the pointer holds.
void Pedals(SceneObject& hud) {
  const auto pedal = [&hud](const char* name, float x, const char* label, Color colour) {
    engine::Button& b = ButtonAt(hud, name, Centered({1, 0}, {104, 136}, {x, 96}), label, colour);
    b.Bind([] {}, std::string(name) + " (held)");
  };
  pedal(TouchPedals::kBrakeName, -250, "BRAKE", Color::Rgb(200, 70, 60));
  pedal(TouchPedals::kAcceleratorName, -126, "GAS", Color::Rgb(70, 170, 80));
}

}  // namespace

void CountdownAt(SceneObject& hud, InterfaceManager& ui) {
  SceneObject& timer = Panel(hud, "Countdown", Centered({0.5f, 1}, {220, 64}, {0, -44}), kPanel);
  ui.timerMinText = &Label(timer, "TimerMin", Rect(Vec2{0, 0}, Vec2{0.45f, 1}), "00", 40.0f);
  ui.timerMinText->SetAlignment(engine::Text::Align::kRight);
  Label(timer, "Colon", Rect(Vec2{0.45f, 0}, Vec2{0.55f, 1}), ":", 40.0f);
  ui.timerSecText = &Label(timer, "TimerSec", Rect(Vec2{0.55f, 0}, Vec2{1, 1}), "00", 40.0f);
  ui.timerSecText->SetAlignment(engine::Text::Align::kLeft);
}

void DrivingControlsAt(SceneObject& hud, DrivingControls& ui) {
  Bound(ButtonAt(hud, "EngineOnButton", Centered({0, 0}, {110, 56}, {80, 150}), "ENGINE"), ui, "EngineOFF");
  Bound(ButtonAt(hud, "EngineOffButton", Centered({0, 0}, {110, 56}, {80, 86}), "STOP"), ui, "EngineON");
  // Each light sits beside the button whose choice it shows. The STOP button runs EngineON, which
  // shows engineOn, and ENGINE runs EngineOFF, which shows engineOff; so engineOn is the light beside
  // STOP and engineOff the one beside ENGINE. The engine runs when a level starts.
  ui.engineOff =
      &Panel(hud, "EngineRunningLight", Centered({0, 0}, {18, 18}, {150, 150}), Color::Rgb(80, 230, 80));
  ui.engineOn =
      &Panel(hud, "EngineStoppedLight", Centered({0, 0}, {18, 18}, {150, 86}), Color::Rgb(230, 70, 60));
  ui.engineOn->SetActive(false);
  Bound(ButtonAt(hud, "HornButton", Centered({0, 0}, {90, 56}, {210, 86}), "HORN"), ui, "OnHornClick");
  Bound(ButtonAt(hud, "ResetButton", Centered({1, 0.5f}, {110, 56}, {-80, 40}), "RESET"), ui, "ResetBus");
  Bound(ButtonAt(hud, "MirrorButton", Centered({1, 0.5f}, {110, 56}, {-80, -30}), "MIRROR"), ui,
        "EnableDisableBackMirror");
  Bound(ButtonAt(hud, "DriveButton", Centered({1, 0}, {72, 64}, {-260, 220}), "D"), ui, "GearD");
  Bound(ButtonAt(hud, "ReverseButton", Centered({1, 0}, {72, 64}, {-180, 220}), "R"), ui, "GearR");
  ui.gearD = &Panel(hud, "DriveLight", Centered({1, 0}, {72, 8}, {-260, 180}), Color::Rgb(80, 230, 80));
  ui.gearR = &Panel(hud, "ReverseLight", Centered({1, 0}, {72, 8}, {-180, 180}), Color::Rgb(230, 70, 60));
  SceneObject& gearBox = Element(hud, "GearBox", Centered({1, 0}, {152, 72}, {-220, 220}));
  gearBox.AddComponent<engine::GearButton>();
  ui.gearBox = &gearBox;
  TouchDrivingAt(hud);
}

void TouchDrivingAt(SceneObject& hud) {
  SteeringControls(hud);
  Pedals(hud);
}

}  // namespace UiKit
