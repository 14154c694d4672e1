/*
 * Builds the city level's screen interface as a tree of scene objects under one root and stores
 * the address of each part the game later changes in the CityUIManager on that root. The manager
 * is created first, because the helpers bind buttons to it and fill its fields as they go. Later
 * steps read those fields back, so the order of the calls in Build matters. What belongs to other
 * owners goes out through the returned Parts and the level list's Loading field.
 */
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
#include "game/hud/LevelHints.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/route/BusManager.h"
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

// Ties a button to a manager operation by its text name, which the compiler does not check against
// the manager, so renaming an operation means changing the string too. Returning the button lets
// the call wrap its creation.
engine::Button& Bound(engine::Button& b, CityUIManager& ui, const char* operation) {
  b.BindOperation(ui, operation);
  return b;
}

void Hud(SceneObject& hud, CityUIManager& ui) {
  UiKit::CountdownAt(hud, ui);

  ui.cashText = &LevelPanels::AddCash(hud, "CashText", "150");
  // Hung on the cash text's parent, so it keeps its place beside the cash panel: its centre lies
  // 30 right of and 20 below the panel's lower right corner.
  SceneObject& minus =
      Element(*ui.cashText->Object().Parent(), "CashMinus", Centered({1, 0}, {80, 40}, {30, -20}));
  minus.AddComponent<engine::Text>("-10", 30.0f, Color::Rgb(255, 80, 70)).SetBold(true);
  minus.AddComponent<engine::CanvasGroup>(0.0f, false);
  auto& anim = minus.AddComponent<engine::Animation>();
  // Flashes the deduction and lets it fade away.
  anim.AddClip({"CashMinusAnim", 1.0f, [](SceneObject& o, float t) {
                  // Alpha runs against t: 0.25 gives 0.75 and 1 gives 0, the same invisible state
                  // the group starts in.
                  if (auto* g = o.GetComponent<engine::CanvasGroup>()) g->SetAlpha(1.0f - t);
                }});
  ui.cashMinusAnim = &anim;

  SceneObject& riders = Panel(hud, "PassengerPanel", Centered({0, 1}, {220, 56}, {130, -104}), kPanel);
  Picture(riders, "PassengerIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(120, 180, 250))
      .SetPicture("PassengerIcon");
  // The text starts at a quarter of the panel's 220 width, 55 from its left edge, just clear of
  // the icon, which spans 10 to 50.
  ui.noOfPassengerPickedText = &Label(riders, "PassengerText", Rect(Vec2{0.25f, 0}, Vec2{1, 1}), "7", 34.0f);

  SceneObject& mood = Panel(hud, "MoodPanel", Centered({1, 1}, {260, 64}, {-220, -44}), kPanel);
  ui.moodIamge = &Picture(mood, "MoodFace", Centered({0, 0.5f}, {52, 52}, {34, 0}), Color::Rgb(255, 215, 60));
  ui.moodIamge->SetPicture(ui.happyMood);
  // Shares its rectangle with the bar drawn next, so the dark backing shows wherever the bar is
  // not filled.
  Panel(mood, "MoodBarBack", Rect(Vec2{0.28f, 0.3f}, Vec2{0.95f, 0.7f}), Color::Rgb(60, 60, 70));
  ui.moodBar = &Picture(mood, "MoodBar", Rect(Vec2{0.28f, 0.3f}, Vec2{0.95f, 0.7f}), Color::Rgb(90, 210, 90));
  ui.moodBar->SetFillMethod(engine::Image::Fill::kHorizontal);

  LevelPanels::AddPauseButton(hud, ui);

  UiKit::DrivingControlsAt(hud, ui);
  DrivingHud::AddSpeedometer(hud);
  DrivingHud::AddRouteProgress(hud);
  DrivingHud::AddStopCue(hud, hud.GetScene());
  LevelPanels::AddBackMirror(hud, ui);
}

}  // namespace

CityInterface::Parts CityInterface::Build(engine::Scene& scene, WithInCityLevels& levels) {
  Parts parts;
  SceneObject& root = scene.CreateObject("CityUI");
  root.AddComponent<UiRect>();

  CityUIManager& ui = root.AddComponent<CityUIManager>();
  parts.ui = &ui;

  LevelPanels::AddSounds(root, ui);

  SceneObject& hud = Element(root, "GamePlayPanel", Rect{});
  ui.gamePlayPanel = &hud;
  Hud(hud, ui);

  // The stop's fade screen darkens the view without catching taps, so "continue" stays usable.
  SceneObject& fade = Panel(root, "FadeScreen", Rect{}, Color::Rgb(10, 15, 30));
  fade.AddComponent<engine::CanvasGroup>(0.0f, false);
  fade.AddComponent<engine::Animation>().AddClip({"FadeIn", 1.0f, [](SceneObject& o, float t) {
                                                    // Stops at 0.6 rather than 1, so the street stays
                                                    // visible behind the darkening; halfway through,
                                                    // alpha is 0.3.
                                                    if (auto* g = o.GetComponent<engine::CanvasGroup>())
                                                      g->SetAlpha(0.6f * t);
                                                  }});
  ui.fadeInScreen = &fade;
  engine::Button& go =
      Bound(ButtonAt(root, "FadeOutButton", Centered({0.5f, 0}, {300, 72}, {0, 120}), "CONTINUE"), ui,
            "OnFadeOutBtnClicked");
  // The button is the fade screen's sibling, not its child, so that screen's alpha does not apply
  // to it. AddHints below takes this pointer, so it must be set by then.
  ui.fadeOutBtn = &go.Object();
  ui.fadeOutBtn->SetActive(false);
  LevelHints& hints = DrivingHud::AddHints(root, ui.fadeOutBtn);

  SceneObject& wrong =
      Panel(root, "WrongParking", Centered({0.5f, 0.62f}, {560, 70}), Color::Rgb(200, 60, 50, 0.85f));
  wrong.AddComponent<engine::Text>("WRONG BAY - park in the white bay", 30.0f).SetBold(true);
  wrong.SetActive(false);
  ui.wrongParking = &wrong;

  const LevelPanels::Offer timeOut = LevelPanels::AddTimeOutOffer(root, "FailedRewardedPanel");
  SceneObject& offer = *timeOut.window;
  parts.offerBar = timeOut.bar;
  parts.watchVideo = &ButtonAt(offer, "WatchVideoButton", Centered({0.5f, 0}, {500, 70}, {0, 125}),
                               "WATCH VIDEO TO CONTINUE +200 s", Color::Rgb(90, 210, 90));
  // A lambda instead of Bound, as one tap drives two objects. BusManager::instance is looked up at
  // the tap, not while building, and a null one is skipped.
  parts.watchVideo->Bind(
      [&ui] {
        ui.ShowRewarded();
        if (BusManager::instance != nullptr) BusManager::instance->Onrewarded();
      },
      "CityUIManager.ShowRewarded + BusManager.Onrewarded");
  parts.offerPanel = timeOut.panel;

  LevelPanels::AddPause(root, ui);
  ui.failReasonText = &LevelPanels::AddFailed(root, ui, CityUIManager::kFailedLine);
  const LevelPanels::CompleteTexts done = LevelPanels::AddComplete(
      root, ui, {"LEVEL COMPLETE", "FinalCash", "FinalPassengers"}, levels, "WithinCityNext");
  ui.finalCashText = done.cash;
  ui.finalPassengers = done.passengers;
  // Copies the panel pointers as they are now, so this has to follow the calls that create the
  // pause, fail and complete panels.
  hints.covers = {timeOut.panel, ui.pauseMenuPanel, ui.lvlFailPanel, ui.lvlCompletePanel};
  SceneObject& loading = LevelPanels::AddLoading(root, ui);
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
    // Rows are 28 high and 32 apart, at -150, -182 and -214 from the top; an empty list simply
    // leaves the explanation without rows.
    Label(box, "Reason" + std::to_string(i),
          Centered({0.5f, 1}, {500, 28}, {0, -150.0f - 32.0f * static_cast<float>(i)}), reasons[i], 20.0f,
          Color::Rgb(255, 220, 150));
  }
  Bound(ButtonAt(box, "MenuButton", Centered({0.5f, 0}, {300, 64}, {0, 60}), "MENU"), ui, "OnMenuClick");
  // Window returns the inner box, so its parent is what gets stored and returned: hiding that
  // hides the whole notice.
  ui.levelUnavailablePanel = box.Parent();
  return *box.Parent();
}
