#include "scenes/DrivingHud.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelHints.h"
#include "game/hud/RouteProgressDisplay.h"
#include "game/hud/Speedometer.h"
#include "game/hud/StopCue.h"
#include "scenes/ChevronShape.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace UiBuild;

Speedometer& DrivingHud::AddSpeedometer(SceneObject& hud) {
  SceneObject& panel = Panel(hud, "Speedometer", Centered({0.5f, 0}, {220, 76}, {0, 50}), kPanel);
  auto& meter = panel.AddComponent<Speedometer>();
  meter.speedText = &Label(panel, "SpeedText", Rect(Vec2{0, 0}, Vec2{0.5f, 1}, {0, 4}, {0, 0}), "0", 46.0f);
  meter.speedText->SetBold(true);
  meter.speedText->SetAlignment(engine::Text::Align::kRight);
  Label(panel, "SpeedUnit", Rect(Vec2{0.5f, 0}, Vec2{0.78f, 1}, {6, 0}, {0, -8}), "km/h", 22.0f,
        Color::Rgb(190, 205, 225))
      .SetAlignment(engine::Text::Align::kLeft);
  Panel(panel, "GearPlate", Rect(Vec2{0.78f, 0.18f}, Vec2{0.97f, 0.82f}), Color::Rgb(240, 240, 240));
  meter.gearText = &Label(panel, "GearText", Rect(Vec2{0.78f, 0.18f}, Vec2{0.97f, 0.82f}), "D1", 26.0f, kInk);
  meter.gearText->SetBold(true);
  return meter;
}

RouteProgressDisplay& DrivingHud::AddRouteProgress(SceneObject& hud) {
  SceneObject& panel = Panel(hud, "RouteProgress", Centered({0, 1}, {400, 64}, {220, -186}), kPanel);
  auto& route = panel.AddComponent<RouteProgressDisplay>();
  route.stopText = &Label(panel, "StopNumberText", Rect(Vec2{0, 0.5f}, Vec2{1, 1}, {14, 0}, {-10, -2}),
                          "Stop 1 / 1", 26.0f);
  route.stopText->SetBold(true);
  route.stopText->SetAlignment(engine::Text::Align::kLeft);
  route.nextText = &Label(panel, "NextStationText", Rect(Vec2{0, 0}, Vec2{1, 0.5f}, {14, 4}, {-10, 0}), "",
                          20.0f, Color::Rgb(190, 205, 225));
  route.nextText->SetAlignment(engine::Text::Align::kLeft);
  return route;
}

StopCue& DrivingHud::AddStopCue(SceneObject& hud, engine::Scene& scene) {
  // The cue runs on an object that stays active; the line it shows and hides is a child.
  SceneObject& runner = Element(hud, "StopCueRunner", Rect{});
  auto& cue = runner.AddComponent<StopCue>();
  // Right under the countdown and above the stop number at the left (which starts at 154 from the
  // top), so the two never overlap: every offset scales alike on any screen.
  SceneObject& panel =
      Panel(runner, "StopCue", Centered({0.5f, 1}, {700, 52}, {0, -110}), Color::Rgb(40, 90, 170, 0.88f));
  cue.cuePanel = &panel;
  cue.cueText = &panel.AddComponent<engine::Text>("", 27.0f);
  cue.cueText->SetBold(true);
  panel.SetActive(false);

  // A white chevron pointing down at the bay, seen over the traffic from the chase camera.
  SceneObject& marker = scene.CreateObject("RightBayMarker");
  SceneObject& shape = marker.CreateChild("Chevron");
  shape.SetLocalRotation(engine::Quat::AngleAxis(90.0f, engine::Vec3::Right()));
  ChevronShape::Add(shape, engine::Material::Make("BayMarker", Color::Rgb(250, 250, 250)),
                    engine::Vec3{0.8f, 0.3f, 3.2f}, 0.0f, false);
  marker.SetActive(false);
  cue.bayMarker = &marker;
  return cue;
}

LevelHints& DrivingHud::AddHints(SceneObject& root, SceneObject* continueButton) {
  SceneObject& runner = Element(root, "LevelHints", Rect{});
  auto& hints = runner.AddComponent<LevelHints>();
  // Top right, under the mood bar: clear of the bus, the kerb-side bays on the left, and the arrow
  // over the bus, which swings towards a corner on the right (a wider card reached the middle).
  SceneObject& card =
      Panel(runner, "HintCard", Centered({1, 1}, {430, 116}, {-240, -199}), Color::Rgb(250, 250, 245, 0.95f));
  Label(card, "HintTitle", Rect(Vec2{0, 0.6f}, Vec2{1, 1}, {16, 0}, {-100, -4}), "TIP", 20.0f,
        Color::Rgb(40, 110, 200))
      .SetAlignment(engine::Text::Align::kLeft);
  hints.hintText =
      &Label(card, "HintText", Rect(Vec2{0, 0}, Vec2{1, 0.6f}, {16, 8}, {-16, 0}), "", 20.0f, kInk);
  hints.hintText->SetAlignment(engine::Text::Align::kLeft);
  ButtonAt(card, "HintOkButton", Centered({1, 1}, {80, 44}, {-52, -27}), "OK")
      .BindOperation(hints, "Dismiss");
  card.SetActive(false);
  hints.card = &card;
  hints.continueButton = continueButton;
  return hints;
}
