#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace engine
class CityUIManager;
class WithInCityLevels;

/// The on-screen interface of "NewCityLevel", laid out for 1280 × 720 and anchored to the screen's
/// edges: the countdown at the top centre; cash and passengers at the top left; the mood face and
/// bar at the top right beside the pause button; the driving controls at the bottom (engine and horn
/// on the left, reset and mirror on the right, drive and reverse above the pedals; the steering
/// wheel, or the left and right steering buttons, beside the engine buttons); the wrong-bay
/// notice and the stop's fade screen with its "continue" button in the middle; the time-out offer;
/// and the pause, fail, complete and loading panels.
///
/// Every control is bound to its CityUIManager operation; the complete panel's next button runs
/// WithInCityLevels::WithinCityNext, and the offer's "watch video to continue" button asks for the
/// rewarded video and then gives the 200 s of BusManager::Onrewarded.
class CityInterface {
 public:
  struct Parts {
    CityUIManager* ui = nullptr;
    /// The time-out offer and its draining bar (for BusManager).
    engine::SceneObject* offerPanel = nullptr;
    engine::Image* offerBar = nullptr;
    engine::Button* watchVideo = nullptr;
  };

  /// Builds the root "CityUI" with the manager; levels runs the complete panel's next button.
  static Parts Build(engine::Scene& scene, WithInCityLevels& levels);
  /// The notice shown instead of the HUD when the chosen level cannot be played: the title, up to
  /// three of the reasons and a MENU button. Sets ui.levelUnavailablePanel.
  static engine::SceneObject& LevelUnavailable(CityUIManager& ui, const std::string& title,
                                               const std::vector<std::string>& reasons);
};
