#include "scenes/FreeRideInterface.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/BayMarker.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/BusLevelLoad.h"
#include "scenes/DrivingHud.h"
#include "scenes/LevelPanels.h"
#include "scenes/UiBuild.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;
using namespace UiBuild;

namespace {

void Hud(SceneObject& hud, GUIManager& ui, FreeRideInterface::Parts& parts) {
  // The title over what the level asks, the longest ("Level 10: Back in between buses") clear of
  // the cash at the left.
  SceneObject& top = Panel(hud, "LevelTitle", Centered({0.5f, 1}, {620, 80}, {0, -52}), kPanel);
  parts.title = &Label(top, "TitleText", Rect(Vec2{0, 0.42f}, Vec2{1, 1}), "", 30.0f);
  parts.hint = &Label(top, "TitleHint", Rect(Vec2{0, 0}, Vec2{1, 0.42f}, {0, 4}, {0, 0}), "", 21.0f,
                      Color::Rgb(190, 205, 225));
  ui.TotalCash = &LevelPanels::AddCash(hud, "TotalCash", "0");
  LevelPanels::AddPauseButton(hud, ui);
  UiKit::DrivingControlsAt(hud, ui);
  // The speed readout and gear, for creeping into the bay.
  DrivingHud::AddSpeedometer(hud);
  // The arrow over the bay may lie anywhere on the screen: the mirror keeps off its side.
  LevelPanels::AddBackMirror(hud, ui, [](engine::Engine& engine) -> SceneObject* {
    auto* marker = engine.FindComponent<BayMarker>();
    return marker != nullptr ? &marker->Object() : nullptr;
  });
}

}  // namespace

FreeRideInterface::Parts FreeRideInterface::Build(engine::Scene& scene, BusLevelLoad& levels) {
  Parts parts;
  SceneObject& root = scene.CreateObject("FreeRideUI");
  root.AddComponent<UiRect>();
  GUIManager& ui = root.AddComponent<GUIManager>();
  parts.ui = &ui;
  LevelPanels::AddSounds(root, ui);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui, parts);

  LevelPanels::AddPause(root, ui);
  LevelPanels::AddFailed(root, ui, "You touched an obstacle twice");
  parts.parkingCash = LevelPanels::AddComplete(root, ui, {"PARKED!", "FinalCash", ""}, levels, "OnNext").cash;
  SceneObject& loading = LevelPanels::AddLoading(root, ui);
  levels.loadingpanel = &loading;
  levels.loadingBar = ui.loadingBar;
  return parts;
}
