/*
 * Lays out the journey's screens as one tree of scene objects and connects them to the code that
 * runs them. Build creates the root and its GUIManager first, since the later steps take the
 * manager to fill its fields or bind buttons to it. Pointers that other code needs leave in Parts,
 * and two panels are also handed to the level list. The button handlers look up GameController
 * when tapped, not when built.
 */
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
#include "scenes/LevelPanels.h"
#include "scenes/UiBuild.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace UiBuild;

namespace {

void Hud(SceneObject& hud, GUIManager& ui, IntercityInterface::Parts& parts) {
  UiKit::CountdownAt(hud, ui);

  ui.TotalCash = &LevelPanels::AddCash(hud, "TotalCash", "0");

  // Centred 230 from the left edge and 420 wide, the panel runs from 20 to 440; its label starts
  // 4% in, leaving a small margin before the left-aligned text.
  SceneObject& next = Panel(hud, "NextPlace", Centered({0, 1}, {420, 50}, {230, -102}), kPanel);
  parts.nextPlace = &Label(next, "NextPlaceText", Rect(Vec2{0.04f, 0}, Vec2{1, 1}), "", 26.0f);
  parts.nextPlace->SetAlignment(engine::Text::Align::kLeft);

  LevelPanels::AddPauseButton(hud, ui);
  UiKit::DrivingControlsAt(hud, ui);
  // The speed readout, for the halts at 2 km/h or less.
  DrivingHud::AddSpeedometer(hud);
  LevelPanels::AddBackMirror(hud, ui);
}

// Finds the figures at the moment of the tap, so it works on whichever journey is then in the
// scene. The figures are switched back first; without a GameController that is all that happens.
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

  LevelPanels::AddSounds(root, ui);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui, parts);

  // The fade screen darkens the stop view while the passengers board; it catches no taps.
  SceneObject& fade = Panel(root, "FadeScreen", Rect{}, Color::Rgb(10, 15, 30));
  fade.AddComponent<engine::CanvasGroup>(0.0f, false);
  // The clip raises the alpha from 0 to 0.45 over its one second, passing 0.225 halfway, so the
  // stop view is dimmed but never hidden.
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
  // The handler outlives Build, so it copies this pointer; capturing the local variable by
  // reference would leave it dangling.
  engine::Engine* engine = &scene.GetEngine();
  driveOn.Bind([engine] { ResumeJourney(*engine); },
               "MoveToBus.SwitchCamAndControls + GameController.ResumeJourney");
  parts.driveOn = &driveOn.Object();
  // The overlay is laid out complete and then switched off, so it stays out of sight until
  // something activates it through the manager's modeSelectionPanel.
  overlay.SetActive(false);
  ui.modeSelectionPanel = &overlay;

  const LevelPanels::Offer timeOut = LevelPanels::AddTimeOutOffer(root, "NewFailedRewardedPanel");
  SceneObject& offer = *timeOut.window;
  parts.offerBar = timeOut.bar;
  ButtonAt(offer, "WatchVideoButton", Centered({0.5f, 0}, {500, 70}, {0, 125}),
           "WATCH VIDEO TO CONTINUE +200 s", Color::Rgb(90, 210, 90))
      .Bind(
          [&ui] {
            // One tap runs both calls, the manager's first; with no GameController the second is
            // skipped. Capturing ui by reference is sound because it names the component on the
            // root, not a local object.
            ui.OnFailedrewarded();
            if (GameController::instance != nullptr) GameController::instance->Onrewarded();
          },
          "GUIManager.OnFailedrewarded + GameController.Onrewarded");
  parts.offerPanel = timeOut.panel;

  LevelPanels::AddPause(root, ui);
  LevelPanels::AddFailed(root, ui, "The countdown ran out");
  const LevelPanels::CompleteTexts done = LevelPanels::AddComplete(
      root, ui, {"JOURNEY COMPLETE", "CashPrice", "PassengerCount"}, levels, "OnNextCity");
  parts.cashPriceText = done.cash;
  parts.passengerText = done.passengers;
  // This copies the pointer the manager holds now, so it must stay below the AddComplete call; a
  // panel put into the manager later would not reach levels.
  levels.completePanel = ui.lvlCompletePanel;
  SceneObject& loading = LevelPanels::AddLoading(root, ui);
  levels.loadingpanel = &loading;
  return parts;
}
