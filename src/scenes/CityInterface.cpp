#include "scenes/CityInterface.h"

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/CityUIManager.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/route/BusManager.h"
#include "scenes/DrivingHud.h"
#include "scenes/UiBuild.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;
using namespace UiBuild;

namespace {

engine::Button& Bound(engine::Button& b, CityUIManager& ui, const char* operation) {
  b.BindOperation(ui, operation);
  return b;
}

void Hud(SceneObject& hud, CityUIManager& ui) {
  UiKit::CountdownAt(hud, ui);

  SceneObject& cash = Panel(hud, "CashPanel", Centered({0, 1}, {220, 56}, {130, -40}), kPanel);
  Picture(cash, "CashIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(90, 200, 90))
      .SetPicture("CashIcon");
  ui.cashText = &Label(cash, "CashText", Rect(Vec2{0.25f, 0}, Vec2{1, 1}), "150", 34.0f);
  SceneObject& minus = Element(cash, "CashMinus", Centered({1, 0}, {80, 40}, {30, -20}));
  minus.AddComponent<engine::Text>("-10", 30.0f, Color::Rgb(255, 80, 70)).SetBold(true);
  minus.AddComponent<engine::CanvasGroup>(0.0f, false);
  auto& anim = minus.AddComponent<engine::Animation>();
  // Flashes the deduction and lets it fade away.
  anim.AddClip({"CashMinusAnim", 1.0f, [](SceneObject& o, float t) {
                  if (auto* g = o.GetComponent<engine::CanvasGroup>()) g->SetAlpha(1.0f - t);
                }});
  ui.cashMinusAnim = &anim;

  SceneObject& riders = Panel(hud, "PassengerPanel", Centered({0, 1}, {220, 56}, {130, -104}), kPanel);
  Picture(riders, "PassengerIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(120, 180, 250))
      .SetPicture("PassengerIcon");
  ui.noOfPassengerPickedText = &Label(riders, "PassengerText", Rect(Vec2{0.25f, 0}, Vec2{1, 1}), "7", 34.0f);

  SceneObject& mood = Panel(hud, "MoodPanel", Centered({1, 1}, {260, 64}, {-220, -44}), kPanel);
  ui.moodIamge = &Picture(mood, "MoodFace", Centered({0, 0.5f}, {52, 52}, {34, 0}), Color::Rgb(255, 215, 60));
  ui.moodIamge->SetPicture(ui.happyMood);
  Panel(mood, "MoodBarBack", Rect(Vec2{0.28f, 0.3f}, Vec2{0.95f, 0.7f}), Color::Rgb(60, 60, 70));
  ui.moodBar = &Picture(mood, "MoodBar", Rect(Vec2{0.28f, 0.3f}, Vec2{0.95f, 0.7f}), Color::Rgb(90, 210, 90));
  ui.moodBar->SetFillMethod(engine::Image::Fill::kHorizontal);

  Bound(ButtonAt(hud, "PauseButton", Centered({1, 1}, {64, 64}, {-44, -44}), "II"), ui, "OnPauseClick");

  UiKit::DrivingControlsAt(hud, ui);
  DrivingHud::AddSpeedometer(hud);
  DrivingHud::AddRouteProgress(hud);
  DrivingHud::AddStopCue(hud, hud.GetScene());
  ui.backMirror =
      &Panel(hud, "BackMirror", Centered({0.5f, 1}, {360, 110}, {0, -235}), Color::Rgb(40, 50, 60));
  ui.backMirror->GetComponent<engine::Image>()->SetPicture("BackMirrorView");
}

}  // namespace

CityInterface::Parts CityInterface::Build(engine::Scene& scene, WithInCityLevels& levels) {
  Parts parts;
  SceneObject& root = scene.CreateObject("CityUI");
  root.AddComponent<UiRect>();

  CityUIManager& ui = root.AddComponent<CityUIManager>();
  parts.ui = &ui;

  SceneObject& sounds = root.CreateChild("AudioSources");
  sounds.SetTag("AudioSources");
  ui.audioSourceForSound = &sounds.AddComponent<engine::AudioSource>("Click", 1.0f);
  SceneObject& music = sounds.CreateChild("Music");
  ui.audioSourceForMusic = &music.AddComponent<engine::AudioSource>("CityMusic", 0.5f, true);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui);

  // The stop's fade screen darkens the view without catching taps, so "continue" stays usable.
  SceneObject& fade = Panel(root, "FadeScreen", Rect{}, Color::Rgb(10, 15, 30));
  fade.AddComponent<engine::CanvasGroup>(0.0f, false);
  fade.AddComponent<engine::Animation>().AddClip({"FadeIn", 1.0f, [](SceneObject& o, float t) {
                                                    if (auto* g = o.GetComponent<engine::CanvasGroup>())
                                                      g->SetAlpha(0.6f * t);
                                                  }});
  ui.fadeInScreen = &fade;
  engine::Button& go =
      Bound(ButtonAt(root, "FadeOutButton", Centered({0.5f, 0}, {300, 72}, {0, 120}), "CONTINUE"), ui,
            "OnFadeOutBtnClicked");
  ui.fadeOutBtn = &go.Object();
  ui.fadeOutBtn->SetActive(false);
  DrivingHud::AddHints(root, ui.fadeOutBtn);

  SceneObject& wrong =
      Panel(root, "WrongParking", Centered({0.5f, 0.62f}, {560, 70}), Color::Rgb(200, 60, 50, 0.85f));
  wrong.AddComponent<engine::Text>("WRONG BAY - park in the white bay", 30.0f).SetBold(true);
  wrong.SetActive(false);
  ui.wrongParking = &wrong;

  SceneObject& offer = Panel(root, "FailedRewardedPanel", Centered({0.5f, 0.5f}, {560, 330}), kPanel);
  Label(offer, "Title", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -70}, {0, -10}), "TIME IS UP!", 44.0f).SetBold(true);
  Panel(offer, "BarBack", Centered({0.5f, 0.66f}, {440, 22}), Color::Rgb(60, 60, 70));
  parts.offerBar = &Picture(offer, "Bar", Centered({0.5f, 0.66f}, {440, 22}), Color::Rgb(255, 190, 40));
  parts.offerBar->SetFillMethod(engine::Image::Fill::kHorizontal);
  parts.watchVideo = &ButtonAt(offer, "WatchVideoButton", Centered({0.5f, 0}, {500, 70}, {0, 125}),
                               "WATCH VIDEO TO CONTINUE +200 s", Color::Rgb(90, 210, 90));
  parts.watchVideo->Bind(
      [&ui] {
        ui.ShowRewarded();
        if (BusManager::instance != nullptr) BusManager::instance->Onrewarded();
      },
      "CityUIManager.ShowRewarded + BusManager.Onrewarded");
  // Refusing empties the offer's bar: the level then fails on the next frame, by the same path as
  // an offer left to run out, so it ends once.
  engine::Image* bar = parts.offerBar;
  ButtonAt(offer, "NoThanksButton", Centered({0.5f, 0}, {260, 56}, {0, 45}), "NO THANKS",
           Color::Rgb(120, 125, 135))
      .Bind([bar] { bar->SetFillAmount(0.0f); }, "FailedRewardedPanel.Bar.SetFillAmount(0)");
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
  ui.failReasonText = &Label(fail, "Reason", Centered({0.5f, 0.5f}, {480, 40}, {0, 60}),
                             CityUIManager::kFailedLine, 28.0f, Color::Rgb(230, 235, 245));
  Bound(ButtonAt(fail, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -10}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(fail, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -90}), "MENU"), ui, "OnMenuClick");
  ui.lvlFailPanel = fail.Parent();

  SceneObject& done = Window(root, "LevelCompletePanel", "LEVEL COMPLETE", 450, Color::Rgb(60, 170, 90));
  Label(done, "CashLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 110}), "Cash earned", 32.0f);
  ui.finalCashText = &Label(done, "FinalCash", Centered({0.5f, 0.5f}, {220, 50}, {110, 110}), "0", 36.0f);
  Label(done, "PassengersLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 55}), "Passengers", 32.0f);
  ui.finalPassengers =
      &Label(done, "FinalPassengers", Centered({0.5f, 0.5f}, {220, 50}, {110, 55}), "0", 36.0f);
  ButtonAt(done, "NextButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -30}), "NEXT")
      .BindOperation(levels, "WithinCityNext");
  Bound(ButtonAt(done, "RestartButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -105}), "RESTART"), ui,
        "OnRestartClick");
  Bound(ButtonAt(done, "MenuButton", Centered({0.5f, 0.5f}, {300, 64}, {0, -180}), "MENU"), ui,
        "OnMenuClick");
  ui.lvlCompletePanel = done.Parent();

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
  levels.Loading = &loading;
  return parts;
}

engine::SceneObject& CityInterface::LevelUnavailable(CityUIManager& ui, const std::string& title,
                                                     const std::vector<std::string>& reasons) {
  SceneObject& box = Window(ui.Object(), "LevelUnavailablePanel", title, 420, Color::Rgb(200, 120, 40));
  Label(box, "Explanation", Centered({0.5f, 1}, {480, 34}, {0, -110}), "The level's data is broken:", 26.0f,
        Color::Rgb(230, 235, 245));
  // Up to three faults, the rest are in the log.
  for (std::size_t i = 0; i < reasons.size() && i < 3; ++i) {
    Label(box, "Reason" + std::to_string(i),
          Centered({0.5f, 1}, {500, 28}, {0, -150.0f - 32.0f * static_cast<float>(i)}), reasons[i], 20.0f,
          Color::Rgb(255, 220, 150));
  }
  Bound(ButtonAt(box, "MenuButton", Centered({0.5f, 0}, {300, 64}, {0, 60}), "MENU"), ui, "OnMenuClick");
  ui.levelUnavailablePanel = box.Parent();
  return *box.Parent();
}
