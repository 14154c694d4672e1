#include "scenes/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/GearButton.h"
#include "game/hud/DrivingControls.h"
#include "game/hud/SteeringControlsDisplay.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace UiKit {

Rect Centered(Vec2 anchor, Vec2 size, Vec2 offset) {
  return Rect(anchor, anchor, {offset.x - size.x / 2, offset.y - size.y / 2},
              {offset.x + size.x / 2, offset.y + size.y / 2});
}

SceneObject& Element(SceneObject& parent, const std::string& name, const Rect& rect) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(rect.anchorMin, rect.anchorMax, rect.offsetMin, rect.offsetMax);
  return o;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, const Rect& rect, Color color) {
  SceneObject& o = Element(parent, name, rect);
  o.AddComponent<engine::Image>(color);
  return o;
}

engine::Image& Picture(SceneObject& parent, const std::string& name, const Rect& rect, Color color) {
  return *Panel(parent, name, rect, color).GetComponent<engine::Image>();
}

engine::Text& Label(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                    float size, Color color) {
  return Element(parent, name, rect).AddComponent<engine::Text>(text, size, color);
}

engine::Button& ButtonAt(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& label,
                         Color color) {
  SceneObject& o = Panel(parent, name, rect, color);
  auto& b = o.AddComponent<engine::Button>();
  b.SetLabel(label);
  o.AddComponent<engine::Text>(label, 26.0f, kInk).SetBold(true);
  return b;
}

SceneObject& Window(SceneObject& root, const std::string& name, const std::string& title, float height,
                    Color accent) {
  SceneObject& dim = Panel(root, name, Rect{}, kDim);
  SceneObject& box = Panel(dim, "Window", Centered({0.5f, 0.5f}, {520, height}), kPanel);
  Panel(box, "TitleBand", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -76}, {0, 0}), accent);
  Label(box, "Title", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -70}, {0, -6}), title, 44.0f).SetBold(true);
  dim.SetActive(false);
  return box;
}

namespace {

void Bound(engine::Button& b, DrivingControls& ui, const char* operation) {
  b.BindOperation(ui, operation);
}

// The wheel above the engine buttons, or in its place the left and right buttons; the display shows
// the one the bus's steering scheme uses. The buttons steer while held, so they carry no binding.
void SteeringControls(SceneObject& hud) {
  SceneObject& controls = Element(hud, "SteeringControls", Rect{});
  auto& display = controls.AddComponent<SteeringControlsDisplay>();
  display.wheel = &Picture(controls, "SteeringWheel", Centered({0, 0}, {210, 210}, {390, 175}), Color::White());
  display.wheel->SetPicture(SteeringControlsDisplay::WheelPicture(0.0f));
  const auto arrow = [&controls](const char* name, float x, const char* label) {
    SceneObject& b = ButtonAt(controls, name, Centered({0, 0}, {100, 90}, {x, 150}), label).Object();
    b.GetComponent<engine::Text>()->SetSize(52.0f);
    return &b;
  };
  display.leftButton = arrow(SteeringControlsDisplay::kLeftButtonName, 340, "<");
  display.rightButton = arrow(SteeringControlsDisplay::kRightButtonName, 460, ">");
}

}  // namespace

void DrivingControlsAt(SceneObject& hud, DrivingControls& ui) {
  Bound(ButtonAt(hud, "EngineOnButton", Centered({0, 0}, {110, 56}, {80, 150}), "ENGINE"), ui, "EngineOFF");
  Bound(ButtonAt(hud, "EngineOffButton", Centered({0, 0}, {110, 56}, {80, 86}), "STOP"), ui, "EngineON");
  // Each light sits beside the button that asks for what it shows.
  ui.engineOff = &Panel(hud, "EngineOnLight", Centered({0, 0}, {18, 18}, {150, 150}), Color::Rgb(80, 230, 80));
  ui.engineOn = &Panel(hud, "EngineOffLight", Centered({0, 0}, {18, 18}, {150, 86}), Color::Rgb(230, 70, 60));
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
  SteeringControls(hud);
  ui.backMirror = &Panel(hud, "BackMirror", Centered({0.5f, 1}, {360, 110}, {0, -150}), Color::Rgb(40, 50, 60));
  ui.backMirror->GetComponent<engine::Image>()->SetPicture("BackMirrorView");
}

}  // namespace UiKit
