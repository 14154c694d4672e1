#pragma once

#include <optional>
#include <string>

#include "game/hud/InterfaceManager.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// The interface manager of the city-to-city levels ("CitytoCityNew"), the parking levels
/// ("Free Ride") and the level-selection scene ("LevelSelection"): the driving HUD with the
/// countdown, the pause, fail, complete and loading panels, the level-selection overlay and panels
/// the level lists switch, a text with the stored cash, and the click, music and horn sources.
/// It decides nothing about the level: GameController (city-to-city) and the parking completion
/// write its texts and ask for its panels. No instance is published; callers hold a reference set
/// in the scene.
///
/// Twin of CityUIManager. What the two share lives in InterfaceManager (resume, restart, menu,
/// loading sequence, click sound, ad requests) and DrivingControls (the seven driving controls).
/// Everything that differs is in this class, operation by operation:
///
/// | operation        | CityUIManager                         | GUIManager                                  |
/// |------------------|---------------------------------------|---------------------------------------------|
/// | set-up           | milestone on "newwithincitylevel";    | milestone on "newcitylevel"; TotalCash from |
/// |                  | vehicle controller looked up last     | "Cash"; vehicle controller before the music |
/// | OnStartGame      | publishes instance; time scale first  | clears GameController::isPaused; time last  |
/// | OnPauseClick     | countdown only slows; ad before the   | sets GameController::isPaused (countdown    |
/// |                  | time scale                            | stops); ad after the time scale             |
/// | OnLevelFail      | listener 0; milestone "FailedLevel "  | logs "LevelFailed"; listener 1; "Failed "   |
/// | OnLevelComplete  | copies the running numbers; within-   | advances the progress of the mode played;   |
/// |                  | city progress; stops the countdown    | the caller writes numbers, stops its clock  |
/// | OnNextLevel      | click, load, interstitial             | also the level-complete standard event      |
/// | rewarded videos  | ShowRewarded (3), RewardedVideo (2)   | OnFailedrewarded (3)                        |
/// | only here        | fade-out button                       | OnLevelSelection                            |
///
/// Panel states (– = unchanged):
///  - playing:   set-up, resume. HUD only, loading hidden; time scale 1; listener 1; not paused;
///  - paused:    pause button. Pause panel only; time scale 0.001; listener 0; paused;
///  - failed:    OnLevelFail. Fail panel only; listener 1 (the level stays audible);
///  - complete:  OnLevelComplete. Complete panel only; listener 0;
///  - selection: OnLevelSelection. The four play panels hidden, modeSelectionPanel shown;
///  - leaving:   menu button. Loading panel shown over whatever was there.
class GUIManager : public InterfaceManager {
 public:
  GUIManager();

  /// The level-selection overlay (carries a CanvasGroup), shown by OnLevelSelection; the level
  /// lists hide it when a level is launched.
  engine::SceneObject* modeSelectionPanel = nullptr;
  /// The panel with the two career sets, and their two level lists.
  engine::SceneObject* modesPanel = nullptr;
  engine::SceneObject* lvlSelectionPanelCityToCity = nullptr;
  engine::SceneObject* lvlSelectionPanelWithinCity = nullptr;
  /// The back button of the level lists.
  engine::SceneObject* backButton = nullptr;
  /// The stored "Cash", written by the set-up.
  engine::Text* TotalCash = nullptr;

  /// The stored city-to-city progress at which the level milestones are sent.
  static constexpr int kMilestoneLevel = 9;
  /// The stored parking progress at which the parking completion milestone is sent.
  static constexpr int kParkingMilestoneLevel = 19;

  /// HUD shown; pause, fail, complete, loading hidden; listener 1; GameController::isPaused false;
  /// time scale 1.
  void OnStartGame() override;
  /// Pause panel; listener 0; GameController::isPaused true (the city-to-city countdown stops);
  /// time scale 0.001; an interstitial.
  void OnPauseClick();
  /// Click, the load of levelName behind the bar (no loading panel shown), the level-complete
  /// standard event with the first number in levelName, an interstitial. A name without digits
  /// sends no event and says so in the log.
  void OnNextLevel(const std::string& levelName);
  /// Writes "LevelFailed"; fail panel only; "Failed " milestone at "newcitylevel" 9; listener 1.
  void OnLevelFail();
  /// Complete panel only; advances the progress of MenuManager::modeName ("FreeRide": parking,
  /// "CareerRide": city-to-city; any other: nothing); its milestone; listener 0. The caller writes
  /// the panel's numbers and credits the cash.
  void OnLevelComplete();
  /// Hides the four play panels and shows modeSelectionPanel.
  void OnLevelSelection();
  /// Asks for the rewarded video of the time-out offer (video network, else display network's).
  void OnFailedrewarded();

  /// The first run of decimal digits in text as a number; empty when there is none or it does not
  /// fit a 32-bit integer.
  static std::optional<int> FirstNumberIn(const std::string& text);

 protected:
  void OnCreate() override;

 private:
  void UnlockParkingLevel();
  void UnlockCityToCityLevel();
};
