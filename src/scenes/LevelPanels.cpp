/*
 * Builds the windows and readouts that the level interfaces share, and stores pointers to many of
 * them in the InterfaceManager, which can then show, hide or fill them. Buttons are tied to
 * manager operations by name, so those strings must match the operations the target offers. The
 * full-screen windows come from Window, which returns the inner box; its parent is the panel to
 * switch on and off, and that parent is what the manager receives.
 */
#include "scenes/LevelPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/InterfaceManager.h"
#include "game/hud/MirrorPlacement.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace UiBuild;

namespace {

// A window's button, 300 × 64, centred y pixels above the window's centre.
void WindowButton(SceneObject& window, const char* name, float y, const char* label,
                  engine::Component& target, const std::string& operation) {
  ButtonAt(window, name, Centered({0.5f, 0.5f}, {300, 64}, {0, y}), label).BindOperation(target, operation);
}

// RESTART at y and MENU step pixels below it.
void RestartAndMenu(SceneObject& window, InterfaceManager& ui, float y, float step) {
  // Both offsets are from the window's centre with up as positive, so y = -50 and step = 80 put
  // MENU at -130. A step below 64, the button height, would make the two overlap.
  WindowButton(window, "RestartButton", y, "RESTART", ui, "OnRestartClick");
  WindowButton(window, "MenuButton", y - step, "MENU", ui, "OnMenuClick");
}

}  // namespace

void LevelPanels::AddSounds(SceneObject& root, InterfaceManager& ui) {
  SceneObject& sounds = root.CreateChild("AudioSources");
  sounds.SetTag("AudioSources");
  ui.audioSourceForSound = &sounds.AddComponent<engine::AudioSource>("Click", 1.0f);
  // The music sits on a child object, apart from the click source, so each object carries one
  // AudioSource.
  ui.audioSourceForMusic =
      &sounds.CreateChild("Music").AddComponent<engine::AudioSource>("CityMusic", 0.5f, true);
}

// Returns the text so that the caller can hand it to whichever manager updates the amount; nothing
// is stored in an InterfaceManager here.
engine::Text& LevelPanels::AddCash(SceneObject& hud, const std::string& textName,
                                   const std::string& initial) {
  SceneObject& cash = Panel(hud, "CashPanel", Centered({0, 1}, {220, 56}, {130, -40}), kPanel);
  Picture(cash, "CashIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(90, 200, 90))
      .SetPicture("CashIcon");
  return Label(cash, textName, Rect(Vec2{0.25f, 0}, Vec2{1, 1}), initial, 34.0f);
}

void LevelPanels::AddPauseButton(SceneObject& hud, InterfaceManager& ui) {
  ButtonAt(hud, "PauseButton", Centered({1, 1}, {64, 64}, {-44, -44}), "II")
      .BindOperation(ui, "OnPauseClick");
}

void LevelPanels::AddBackMirror(SceneObject& hud, InterfaceManager& ui,
                                std::function<SceneObject*(engine::Engine&)> watched) {
  // At the top left, under the panels there: in the middle it hid the arrow over the bus and the
  // road it points along.
  ui.backMirror =
      &Panel(hud, "BackMirror", Centered({0, 1}, {360, 110}, {200, -kMirrorTop}), Color::Rgb(40, 50, 60));
  // The Image is used without a null check, so this relies on Panel having given the frame one.
  ui.backMirror->GetComponent<engine::Image>()->SetPicture("BackMirrorView");
  // An empty function means there is nothing to keep clear of, so no MirrorPlacement is added and
  // the frame stays at the top left.
  if (!watched) return;
  auto& place = hud.AddComponent<MirrorPlacement>();
  place.panel = ui.backMirror;
  place.watched = std::move(watched);
}

LevelPanels::Offer LevelPanels::AddTimeOutOffer(SceneObject& root, const std::string& name) {
  // Like the pause, failed and complete windows: the level dimmed behind it, a title band.
  SceneObject& window = Window(root, name, "TIME IS UP!", 330, Color::Rgb(230, 140, 30));
  Panel(window, "BarBack", Centered({0.5f, 0.66f}, {440, 22}), Color::Rgb(60, 60, 70));
  // Laid exactly over BarBack and added after it, so the dark strip shows through as the bar
  // drains.
  engine::Image& bar = Picture(window, "Bar", Centered({0.5f, 0.66f}, {440, 22}), Color::Rgb(255, 190, 40));
  bar.SetFillMethod(engine::Image::Fill::kHorizontal);
  // The handler keeps this pointer by value. The bar and the button are children of the same
  // window, so they should be removed together.
  engine::Image* drained = &bar;
  ButtonAt(window, "NoThanksButton", Centered({0.5f, 0}, {260, 56}, {0, 45}), "NO THANKS",
           Color::Rgb(120, 125, 135))
      .Bind([drained] { drained->SetFillAmount(0.0f); }, name + ".Bar.SetFillAmount(0)");
  // The first member is the whole overlay to show or hide, the second the box that further buttons
  // are added to.
  return {window.Parent(), &window, &bar};
}

void LevelPanels::AddPause(SceneObject& root, InterfaceManager& ui) {
  SceneObject& pause = Window(root, "PauseMenuPanel", "PAUSED", 360, Color::Rgb(40, 110, 200));
  // With the pair below, the buttons are centred at 30, -50 and -130: 80 apart and 64 high, which
  // leaves gaps of 16.
  WindowButton(pause, "ResumeButton", 30, "RESUME", ui, "OnResumeClick");
  RestartAndMenu(pause, ui, -50, 80);
  ui.pauseMenuPanel = pause.Parent();
}

// Hands back the reason line so that the caller can change the wording later; the text passed in
// is only the first one shown.
engine::Text& LevelPanels::AddFailed(SceneObject& root, InterfaceManager& ui, const std::string& reason) {
  SceneObject& fail = Window(root, "LevelFailedPanel", "LEVEL FAILED", 340, Color::Rgb(200, 60, 50));
  engine::Text& line = Label(fail, "Reason", Centered({0.5f, 0.5f}, {480, 40}, {0, 60}), reason, 28.0f,
                             Color::Rgb(230, 235, 245));
  RestartAndMenu(fail, ui, -10, 80);
  ui.lvlFailPanel = fail.Parent();
  return line;
}

// One layout serves both kinds of level: a non-empty passengersName adds a second row, makes the
// window taller and moves the rows to suit. NEXT goes to a component of the caller's choice, while
// RESTART and MENU stay with ui.
LevelPanels::CompleteTexts LevelPanels::AddComplete(SceneObject& root, InterfaceManager& ui,
                                                    const Complete& what, engine::Component& next,
                                                    const std::string& nextOperation) {
  const bool two = !what.passengersName.empty();
  SceneObject& done =
      Window(root, "LevelCompletePanel", what.title, two ? 450.0f : 400.0f, Color::Rgb(60, 170, 90));
  CompleteTexts texts;
  // With two rows the cash line sits at 110 and the passengers at 55; alone, the cash line sits at
  // 90.
  const float cashY = two ? 110.0f : 90.0f;
  Label(done, "CashLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, cashY}), "Cash earned", 32.0f);
  texts.cash = &Label(done, what.cashName, Centered({0.5f, 0.5f}, {220, 50}, {110, cashY}), "0", 36.0f);
  if (two) {
    Label(done, "PassengersLabel", Centered({0.5f, 0.5f}, {220, 50}, {-110, 55}), "Passengers", 32.0f);
    texts.passengers =
        &Label(done, what.passengersName, Centered({0.5f, 0.5f}, {220, 50}, {110, 55}), "0", 36.0f);
  }
  // With two rows the buttons are centred at -30, -105 and -180, so the lowest ends at -212,
  // inside the half height of 225. With one row they are at 10, -65 and -140, ending at -172 of
  // 200. Moving a row or changing the step needs this sum again.
  const float nextY = two ? -30.0f : 10.0f;
  WindowButton(done, "NextButton", nextY, "NEXT", next, nextOperation);
  RestartAndMenu(done, ui, nextY - 75, 75);
  ui.lvlCompletePanel = done.Parent();
  return texts;
}

// Both the panel and its bar go to the manager, since showing the screen and filling the bar are
// separate steps. Add it after the other panels if it is to be drawn over them.
SceneObject& LevelPanels::AddLoading(SceneObject& root, InterfaceManager& ui) {
  const LoadingScreen screen = AddLoadingScreen(root, "LoadingPanel", "LoadingBar");
  ui.loadingBar = screen.bar;
  ui.loadingPanel = screen.panel;
  return *screen.panel;
}
