#include "scenes/FreeRideInterface.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GUIManager.h"

#include "game/levelselect/BusLevelLoad.h"
#include "scenes/DrivingHud.h"
#include "scenes/UiBuild.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;
using namespace UiBuild;

namespace {

engine::Button& Bound(engine::Button& b, GUIManager& ui, const char* operation) {
  b.BindOperation(ui, operation);
  return b;
}

void Hud(SceneObject& hud, GUIManager& ui, FreeRideInterface::Parts& parts) {
  SceneObject& top = Panel(hud, "LevelTitle", Centered({0.5f, 1}, {620, 60}, {0, -42}), kPanel);
  parts.title = &Label(top, "TitleText", Rect{}, "", 30.0f);
  SceneObject& cash = Panel(hud, "CashPanel", Centered({0, 1}, {220, 56}, {130, -40}), kPanel);
  Picture(cash, "CashIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(90, 200, 90)).SetPicture("CashIcon");
  ui.TotalCash = &Label(cash, "TotalCash", Rect(Vec2{0.25f, 0}, Vec2{1, 1}), "0", 34.0f);
  Bound(ButtonAt(hud, "PauseButton", Centered({1, 1}, {64, 64}, {-44, -44}), "II"), ui, "OnPauseClick");
  UiKit::DrivingControlsAt(hud, ui);
  // The speed readout and gear, for creeping into the bay.
  DrivingHud::AddSpeedometer(hud);
  ui.backMirror = &Panel(hud, "BackMirror", Centered({0.5f, 1}, {360, 110}, {0, -150}), Color::Rgb(40, 50, 60));
  ui.backMirror->GetComponent<engine::Image>()->SetPicture("BackMirrorView");
}

}  // namespace

FreeRideInterface::Parts FreeRideInterface::Build(engine::Scene& scene, BusLevelLoad& levels) {
  Parts parts;
  SceneObject& root = scene.CreateObject("FreeRideUI");
  root.AddComponent<UiRect>();
  GUIManager& ui = root.AddComponent<GUIManager>();
  parts.ui = &ui;
  SceneObject& sounds = root.CreateChild("AudioSources");
  sounds.SetTag("AudioSources");
  ui.audioSourceForSound = &sounds.AddComponent<engine::AudioSource>("Click", 1.0f);
  ui.audioSourceForMusic = &sounds.CreateChild("Music").AddComponent<engine::AudioSource>("CityMusic", 0.5f, true);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui, parts);

  SceneObject& pause = Window(root, "PauseMenuPanel", "PAUSED", 360, Color::Rgb(40, 110, 200));
  Bound(ButtonAt(pause, "ResumeButton", Centered({0.5f, 0.5f}, {300, 64}, {0, 30}), "RESUME"), ui, "OnResumeClick");
  Bound(ButtonAt(pause, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -50}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(pause, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -130}), "MENU"), ui, "OnMenuClick");
  ui.pauseMenuPanel = pause.Parent();

  SceneObject& fail = Window(root, "LevelFailedPanel", "LEVEL FAILED", 340, Color::Rgb(200, 60, 50));
  Label(fail, "Reason", Centered({0.5f, 0.5f}, {480, 40}, {0, 60}), "You touched an obstacle twice", 28.0f,
        Color::Rgb(230, 235, 245));
  Bound(ButtonAt(fail, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -10}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(fail, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -90}), "MENU"), ui, "OnMenuClick");
  ui.lvlFailPanel = fail.Parent();

  SceneObject& done = Window(root, "LevelCompletePanel", "PARKED!", 400, Color::Rgb(60, 170, 90));
  Label(done, "CashLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 90}), "Cash earned", 32.0f);
  parts.parkingCash = &Label(done, "FinalCash", Centered({0.5f, 0.5f}, {220, 50}, {110, 90}), "0", 36.0f);
  ButtonAt(done, "NextButton", Centered({0.5f, 0.5f}, {300, 64}, {0, 10}), "NEXT").BindOperation(levels, "OnNext");
  Bound(ButtonAt(done, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -65}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(done, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -140}), "MENU"), ui, "OnMenuClick");
  ui.lvlCompletePanel = done.Parent();

  SceneObject& loading = Panel(root, "LoadingPanel", Rect{}, Color::Rgb(250, 200, 80));
  Label(loading, "LoadingText", Centered({0.5f, 0.5f}, {600, 80}, {0, 40}), "LOADING...", 48.0f, kInk).SetBold(true);
  Panel(loading, "LoadingBarBack", Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(60, 60, 70));
  ui.loadingBar = &Picture(loading, "LoadingBar", Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(40, 160, 90));
  ui.loadingBar->SetFillMethod(engine::Image::Fill::kHorizontal);
  ui.loadingBar->SetFillAmount(0.0f);
  loading.SetActive(false);
  ui.loadingPanel = &loading;
  levels.loadingpanel = &loading;
  levels.loadingBar = ui.loadingBar;
  return parts;
}
