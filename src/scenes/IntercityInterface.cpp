#include "scenes/IntercityInterface.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/route/GameController.h"
#include "game/route/MoveToBus.h"
#include "scenes/DrivingHud.h"
#include "scenes/UiBuild.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace UiBuild;

namespace {

void Bound(engine::Button& b, GUIManager& ui, const char* operation) {
  b.BindOperation(ui, operation);
}

void Hud(SceneObject& hud, GUIManager& ui, IntercityInterface::Parts& parts) {
  UiKit::CountdownAt(hud, ui);

  SceneObject& cash = Panel(hud, "CashPanel", Centered({0, 1}, {220, 56}, {130, -40}), kPanel);
  Picture(cash, "CashIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(90, 200, 90))
      .SetPicture("CashIcon");
  ui.TotalCash = &Label(cash, "TotalCash", Rect(Vec2{0.25f, 0}, Vec2{1, 1}), "0", 34.0f);

  SceneObject& next = Panel(hud, "NextPlace", Centered({0, 1}, {420, 50}, {230, -102}), kPanel);
  parts.nextPlace = &Label(next, "NextPlaceText", Rect(Vec2{0.04f, 0}, Vec2{1, 1}), "", 26.0f);
  parts.nextPlace->SetAlignment(engine::Text::Align::kLeft);

  Bound(ButtonAt(hud, "PauseButton", Centered({1, 1}, {64, 64}, {-44, -44}), "II"), ui, "OnPauseClick");
  UiKit::DrivingControlsAt(hud, ui);
  // The speed readout, for the halts at 2 km/h or less.
  DrivingHud::AddSpeedometer(hud);
  ui.backMirror =
      &Panel(hud, "BackMirror", Centered({0.5f, 1}, {360, 110}, {0, -235}), Color::Rgb(40, 50, 60));
  ui.backMirror->GetComponent<engine::Image>()->SetPicture("BackMirrorView");
}

void ResumeJourney(engine::Engine& engine) {
  for (MoveToBus* figure : engine.FindComponents<MoveToBus>()) figure->SwitchCamAndControls();
  if (GameController::instance != nullptr) GameController::instance->ResumeJourney();
}

}  // namespace

IntercityInterface::Parts IntercityInterface::Build(engine::Scene& scene, CityToCityLevels& levels) {
  Parts parts;
  SceneObject& root = scene.CreateObject("GUI");
  root.AddComponent<engine::UiRect>();
  GUIManager& ui = root.AddComponent<GUIManager>();
  parts.ui = &ui;

  SceneObject& sounds = root.CreateChild("AudioSources");
  sounds.SetTag("AudioSources");
  ui.audioSourceForSound = &sounds.AddComponent<engine::AudioSource>("Click", 1.0f);
  ui.audioSourceForMusic =
      &sounds.CreateChild("Music").AddComponent<engine::AudioSource>("CityMusic", 0.5f, true);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui, parts);

  // The fade screen darkens the stop view while the passengers board; it catches no taps.
  SceneObject& fade = Panel(root, "FadeScreen", Rect{}, Color::Rgb(10, 15, 30));
  fade.AddComponent<engine::CanvasGroup>(0.0f, false);
  fade.AddComponent<engine::Animation>().AddClip({"FadeInScreen", 1.0f, [](SceneObject& o, float t) {
                                                    if (auto* g = o.GetComponent<engine::CanvasGroup>())
                                                      g->SetAlpha(0.45f * t);
                                                  }});
  ui.fadeInScreen = &fade;

  // The overlay of the next leg, opened 7 s after the stop halt: the passengers are on board, and
  // DRIVE ON hands the bus back for the drive to the finish.
  SceneObject& overlay = Panel(root, "NextLegOverlay", Rect{}, Color::Rgb(10, 20, 40, 0.35f));
  overlay.AddComponent<engine::CanvasGroup>(1.0f, false);
  SceneObject& card = Panel(overlay, "Card", Centered({0.5f, 0.5f}, {600, 300}), kPanel);
  Panel(card, "TitleBand", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -76}, {0, 0}), Color::Rgb(40, 150, 200));
  Label(card, "Title", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -70}, {0, -6}), "ALL ABOARD!", 44.0f).SetBold(true);
  parts.overlayLine = &Label(card, "NextLegText", Centered({0.5f, 0.5f}, {560, 60}, {0, 30}), "", 28.0f,
                             Color::Rgb(230, 235, 245));
  engine::Button& driveOn = ButtonAt(card, "DriveOnButton", Centered({0.5f, 0}, {320, 72}, {0, 70}),
                                     "DRIVE ON", Color::Rgb(90, 210, 90));
  engine::Engine* engine = &scene.GetEngine();
  driveOn.Bind([engine] { ResumeJourney(*engine); },
               "MoveToBus.SwitchCamAndControls + GameController.ResumeJourney");
  parts.driveOn = &driveOn.Object();
  overlay.SetActive(false);
  ui.modeSelectionPanel = &overlay;

  SceneObject& offer = Panel(root, "NewFailedRewardedPanel", Centered({0.5f, 0.5f}, {560, 260}), kPanel);
  Label(offer, "Title", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -70}, {0, -10}), "TIME IS UP!", 44.0f).SetBold(true);
  Panel(offer, "BarBack", Centered({0.5f, 0.55f}, {440, 22}), Color::Rgb(60, 60, 70));
  parts.offerBar = &Picture(offer, "Bar", Centered({0.5f, 0.55f}, {440, 22}), Color::Rgb(255, 190, 40));
  parts.offerBar->SetFillMethod(engine::Image::Fill::kHorizontal);
  ButtonAt(offer, "WatchVideoButton", Centered({0.5f, 0}, {500, 70}, {0, 60}),
           "WATCH VIDEO TO CONTINUE +200 s", Color::Rgb(90, 210, 90))
      .Bind(
          [&ui] {
            ui.OnFailedrewarded();
            if (GameController::instance != nullptr) GameController::instance->Onrewarded();
          },
          "GUIManager.OnFailedrewarded + GameController.Onrewarded");
  offer.SetActive(false);
  parts.offerPanel = &offer;

  SceneObject& pause = Window(root, "PauseMenuPanel", "PAUSED", 360, Color::Rgb(40, 110, 200));
  Bound(ButtonAt(pause, "ResumeButton", Centered({0.5f, 0.5f}, {300, 64}, {0, 30}), "RESUME"), ui,
        "OnResumeClick");
  Bound(ButtonAt(pause, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -50}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(pause, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -130}), "MENU"), ui,
        "OnMenuClick");
  ui.pauseMenuPanel = pause.Parent();

  SceneObject& fail = Window(root, "LevelFailedPanel", "LEVEL FAILED", 340, Color::Rgb(200, 60, 50));
  Label(fail, "Reason", Centered({0.5f, 0.5f}, {480, 40}, {0, 60}), "The countdown ran out", 28.0f,
        Color::Rgb(230, 235, 245));
  Bound(ButtonAt(fail, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -10}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(fail, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -90}), "MENU"), ui, "OnMenuClick");
  ui.lvlFailPanel = fail.Parent();

  SceneObject& done = Window(root, "LevelCompletePanel", "JOURNEY COMPLETE", 450, Color::Rgb(60, 170, 90));
  Label(done, "CashLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 110}), "Cash earned", 32.0f);
  parts.cashPriceText = &Label(done, "CashPrice", Centered({0.5f, 0.5f}, {220, 50}, {110, 110}), "0", 36.0f);
  Label(done, "PassengersLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 55}), "Passengers", 32.0f);
  parts.passengerText =
      &Label(done, "PassengerCount", Centered({0.5f, 0.5f}, {220, 50}, {110, 55}), "0", 36.0f);
  ButtonAt(done, "NextButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -30}), "NEXT")
      .BindOperation(levels, "OnNextCity");
  Bound(ButtonAt(done, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -105}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(done, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -180}), "MENU"), ui,
        "OnMenuClick");
  ui.lvlCompletePanel = done.Parent();
  levels.completePanel = done.Parent();

  SceneObject& loading = Panel(root, "LoadingPanel", Rect{}, Color::Rgb(250, 200, 80));
  Label(loading, "LoadingText", Centered({0.5f, 0.5f}, {600, 80}, {0, 40}), "LOADING...", 48.0f, kInk)
      .SetBold(true);
  Panel(loading, "LoadingBarBack", Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(60, 60, 70));
  ui.loadingBar =
      &Picture(loading, "LoadingBar", Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(40, 160, 90));
  ui.loadingBar->SetFillMethod(engine::Image::Fill::kHorizontal);
  ui.loadingBar->SetFillAmount(0.0f);
  loading.SetActive(false);
  ui.loadingPanel = &loading;
  levels.loadingpanel = &loading;
  return parts;
}
