#include "scenes/FreeRideInterface.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/GearButton.h"
#include "game/hud/GUIManager.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/levelselect/BusLevelLoad.h"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

namespace {

const Color kPanel = Color::Rgb(20, 40, 70, 0.75f);
const Color kButton = Color::Rgb(255, 190, 40);
const Color kDim = Color::Rgb(10, 20, 40, 0.6f);
const Color kInk = Color::Rgb(30, 30, 40);

// An element of size reference pixels centred at anchor + offset; a zero size stretches over the parent.
SceneObject& At(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  SceneObject& o = parent.CreateChild(name);
  if (size.x == 0 && size.y == 0) {
    o.AddComponent<UiRect>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, 0});
  } else {
    o.AddComponent<UiRect>(anchor, anchor, Vec2{offset.x - size.x / 2, offset.y - size.y / 2},
                           Vec2{offset.x + size.x / 2, offset.y + size.y / 2});
  }
  return o;
}
SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, Color c) {
  SceneObject& o = At(parent, name, anchor, size, offset);
  o.AddComponent<engine::Image>(c);
  return o;
}
engine::Text& Label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset,
                    const std::string& text, float px, Color c = Color::White()) {
  return At(parent, name, anchor, size, offset).AddComponent<engine::Text>(text, px, c);
}
engine::Button& Key(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset,
                    const std::string& label, GUIManager* ui, const char* operation, Color c = kButton) {
  SceneObject& o = Box(parent, name, anchor, size, offset, c);
  auto& b = o.AddComponent<engine::Button>();
  b.SetLabel(label);
  o.AddComponent<engine::Text>(label, 26.0f, kInk).SetBold(true);
  if (ui != nullptr && operation != nullptr) b.BindOperation(*ui, operation);
  return b;
}
// A centred window on a dimmed screen, titled on a band of its accent colour; returns the window.
SceneObject& Window(SceneObject& root, const std::string& name, const std::string& title, float height,
                    Color accent) {
  SceneObject& dim = Box(root, name, {}, {}, {}, kDim);
  SceneObject& box = Box(dim, "Window", {0.5f, 0.5f}, {520, height}, {}, kPanel);
  Box(box, "TitleBand", {0.5f, 1}, {520, 76}, {0, -38}, accent);
  Label(box, "Title", {0.5f, 1}, {520, 64}, {0, -38}, title, 44.0f).SetBold(true);
  dim.SetActive(false);
  return box;
}

void Hud(SceneObject& hud, GUIManager& ui, FreeRideInterface::Parts& parts) {
  SceneObject& top = Box(hud, "LevelTitle", {0.5f, 1}, {520, 60}, {0, -42}, kPanel);
  parts.title = &Label(top, "TitleText", {0.5f, 0.5f}, {500, 50}, {}, "", 30.0f);
  SceneObject& cash = Box(hud, "CashPanel", {0, 1}, {220, 56}, {130, -40}, kPanel);
  Box(cash, "CashIcon", {0, 0.5f}, {40, 40}, {30, 0}, Color::Rgb(90, 200, 90))
      .GetComponent<engine::Image>()
      ->SetPicture("CashIcon");
  ui.TotalCash = &Label(cash, "TotalCash", {0.6f, 0.5f}, {150, 50}, {}, "0", 34.0f);
  Key(hud, "PauseButton", {1, 1}, {64, 64}, {-44, -44}, "II", &ui, "OnPauseClick");
  Key(hud, "EngineOnButton", {0, 0}, {110, 56}, {80, 150}, "ENGINE", &ui, "EngineOFF");
  Key(hud, "EngineOffButton", {0, 0}, {110, 56}, {80, 86}, "STOP", &ui, "EngineON");
  ui.engineOn = &Box(hud, "EngineOnLight", {0, 0}, {18, 18}, {150, 150}, Color::Rgb(80, 230, 80));
  ui.engineOff = &Box(hud, "EngineOffLight", {0, 0}, {18, 18}, {150, 86}, Color::Rgb(230, 70, 60));
  ui.engineOff->SetActive(false);
  Key(hud, "HornButton", {0, 0}, {90, 56}, {210, 86}, "HORN", &ui, "OnHornClick");
  Key(hud, "ResetButton", {1, 0.5f}, {110, 56}, {-80, 40}, "RESET", &ui, "ResetBus");
  Key(hud, "MirrorButton", {1, 0.5f}, {110, 56}, {-80, -30}, "MIRROR", &ui, "EnableDisableBackMirror");
  Key(hud, "DriveButton", {1, 0}, {72, 64}, {-260, 220}, "D", &ui, "GearD");
  Key(hud, "ReverseButton", {1, 0}, {72, 64}, {-180, 220}, "R", &ui, "GearR");
  ui.gearD = &Box(hud, "DriveLight", {1, 0}, {72, 8}, {-260, 180}, Color::Rgb(80, 230, 80));
  ui.gearR = &Box(hud, "ReverseLight", {1, 0}, {72, 8}, {-180, 180}, Color::Rgb(230, 70, 60));
  SceneObject& gearBox = At(hud, "GearBox", {1, 0}, {152, 72}, {-220, 220});
  gearBox.AddComponent<engine::GearButton>();
  ui.gearBox = &gearBox;
  SceneObject& controls = At(hud, "SteeringControls", {}, {});
  auto& display = controls.AddComponent<SteeringControlsDisplay>();
  display.wheel = Box(controls, "SteeringWheel", {0, 0}, {210, 210}, {390, 175}, Color::White())
                      .GetComponent<engine::Image>();
  display.wheel->SetPicture(SteeringControlsDisplay::WheelPicture(0.0f));
  display.leftButton =
      &Key(controls, SteeringControlsDisplay::kLeftButtonName, {0, 0}, {100, 90}, {340, 150}, "<", nullptr, nullptr)
           .Object();
  display.rightButton =
      &Key(controls, SteeringControlsDisplay::kRightButtonName, {0, 0}, {100, 90}, {460, 150}, ">", nullptr, nullptr)
           .Object();
  ui.backMirror = &Box(hud, "BackMirror", {0.5f, 1}, {360, 110}, {0, -150}, Color::Rgb(40, 50, 60));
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

  SceneObject& hud = At(root, "GamePlayPanel", {}, {});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui, parts);

  SceneObject& pause = Window(root, "PauseMenuPanel", "PAUSED", 360, Color::Rgb(40, 110, 200));
  Key(pause, "ResumeButton", {0.5f, 0.5f}, {300, 64}, {0, 30}, "RESUME", &ui, "OnResumeClick");
  Key(pause, "RestartButton", {0.5f, 0.5f}, {300, 64}, {0, -50}, "RESTART", &ui, "OnRestartClick");
  Key(pause, "MenuButton", {0.5f, 0.5f}, {300, 64}, {0, -130}, "MENU", &ui, "OnMenuClick");
  ui.pauseMenuPanel = pause.Parent();

  SceneObject& fail = Window(root, "LevelFailedPanel", "LEVEL FAILED", 340, Color::Rgb(200, 60, 50));
  Label(fail, "Reason", {0.5f, 0.5f}, {480, 40}, {0, 60}, "You touched an obstacle twice", 28.0f,
        Color::Rgb(230, 235, 245));
  Key(fail, "RestartButton", {0.5f, 0.5f}, {300, 64}, {0, -10}, "RESTART", &ui, "OnRestartClick");
  Key(fail, "MenuButton", {0.5f, 0.5f}, {300, 64}, {0, -90}, "MENU", &ui, "OnMenuClick");
  ui.lvlFailPanel = fail.Parent();

  SceneObject& done = Window(root, "LevelCompletePanel", "PARKED!", 400, Color::Rgb(60, 170, 90));
  Label(done, "CashLabel", {0.5f, 0.5f}, {220, 50}, {-110, 90}, "Cash earned", 32.0f);
  parts.parkingCash = &Label(done, "FinalCash", {0.5f, 0.5f}, {220, 50}, {110, 90}, "0", 36.0f);
  Key(done, "NextButton", {0.5f, 0.5f}, {300, 64}, {0, 10}, "NEXT", nullptr, nullptr).BindOperation(levels, "OnNext");
  Key(done, "RestartButton", {0.5f, 0.5f}, {300, 64}, {0, -65}, "RESTART", &ui, "OnRestartClick");
  Key(done, "MenuButton", {0.5f, 0.5f}, {300, 64}, {0, -140}, "MENU", &ui, "OnMenuClick");
  ui.lvlCompletePanel = done.Parent();

  SceneObject& loading = Box(root, "LoadingPanel", {}, {}, {}, Color::Rgb(250, 200, 80));
  Label(loading, "LoadingText", {0.5f, 0.5f}, {600, 80}, {0, 40}, "LOADING...", 48.0f, kInk).SetBold(true);
  Box(loading, "LoadingBarBack", {0.5f, 0.5f}, {640, 26}, {0, -40}, Color::Rgb(60, 60, 70));
  ui.loadingBar =
      Box(loading, "LoadingBar", {0.5f, 0.5f}, {640, 26}, {0, -40}, Color::Rgb(40, 160, 90)).GetComponent<engine::Image>();
  ui.loadingBar->SetFillMethod(engine::Image::Fill::kHorizontal);
  ui.loadingBar->SetFillAmount(0.0f);
  loading.SetActive(false);
  ui.loadingPanel = &loading;
  levels.loadingpanel = &loading;
  levels.loadingBar = ui.loadingBar;
  return parts;
}
