#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class InterfaceManager;

/// The parts every level's interface lays out alike, whichever manager drives it: the sounds, the
/// cash readout, the rear-view mirror's frame, and the pause, failed, complete and loading panels.
/// Layouts are in reference pixels of a 1280 × 720 screen (see UiBuild); the buttons are bound to
/// the operations InterfaceManager shares (OnResumeClick, OnRestartClick, OnMenuClick).
class LevelPanels {
 public:
  /// "AudioSources" (tagged so) with the click sound and, on its child "Music", the looping
  /// "CityMusic" at volume 0.5; sets ui.audioSourceForSound and ui.audioSourceForMusic.
  static void AddSounds(engine::SceneObject& root, InterfaceManager& ui);
  /// "CashPanel" at the top left: the cash icon and a text named textName showing initial.
  static engine::Text& AddCash(engine::SceneObject& hud, const std::string& textName,
                               const std::string& initial);
  /// "PauseButton" ("II") at the top right, bound to the manager's OnPauseClick.
  static void AddPauseButton(engine::SceneObject& hud, InterfaceManager& ui);
  /// "BackMirror": the 360 × 110 frame at the top left (20 px in), its centre kMirrorTop pixels below
  /// the top edge (under the cash, passengers and stop panels), that shows the picture
  /// "BackMirrorView"; sets ui.backMirror. With watched, a MirrorPlacement on hud moves it to the
  /// top right while what watched returns lies on the left of the view.
  static void AddBackMirror(engine::SceneObject& hud, InterfaceManager& ui,
                            std::function<engine::SceneObject*(engine::Engine&)> watched = {});
  static constexpr float kMirrorTop = 290.0f;
  /// A time-out offer, hidden: named panel over the dimmed level, holding a window titled "TIME IS
  /// UP!" in the look of the other end panels, the bar that runs down while it is offered, and
  /// "NoThanksButton" ("NO THANKS") at its bottom. Refusing empties the bar: the level then fails on
  /// the next frame by the same path as an offer left to run out, so it ends once. The caller adds
  /// the watch-video button to the window, 125 px above its bottom edge.
  struct Offer {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* window = nullptr;
    engine::Image* bar = nullptr;
  };
  static Offer AddTimeOutOffer(engine::SceneObject& root, const std::string& name);
  /// "PauseMenuPanel": RESUME, RESTART and MENU; sets ui.pauseMenuPanel.
  static void AddPause(engine::SceneObject& root, InterfaceManager& ui);
  /// "LevelFailedPanel": a line saying why ("Reason") over RESTART and MENU; sets ui.lvlFailPanel.
  static engine::Text& AddFailed(engine::SceneObject& root, InterfaceManager& ui, const std::string& reason);

  /// What a complete panel shows besides its buttons.
  struct Complete {
    std::string title;
    /// Name of the text showing the cash earned.
    std::string cashName;
    /// Name of the text of a second figure, the passengers; empty: no second row (a lower window).
    std::string passengersName;
  };
  /// The texts a complete panel fills in (passengers null without that row).
  struct CompleteTexts {
    engine::Text* cash = nullptr;
    engine::Text* passengers = nullptr;
  };
  /// "LevelCompletePanel": the title, "Cash earned" (and "Passengers"), NEXT bound to nextOperation
  /// of next, RESTART and MENU; sets ui.lvlCompletePanel.
  static CompleteTexts AddComplete(engine::SceneObject& root, InterfaceManager& ui, const Complete& what,
                                   engine::Component& next, const std::string& nextOperation);
  /// "LoadingPanel" over the whole screen, hidden: "LOADING..." and the bar the scene-load sequence
  /// fills; sets ui.loadingPanel and ui.loadingBar, and returns the panel.
  static engine::SceneObject& AddLoading(engine::SceneObject& root, InterfaceManager& ui);
};
