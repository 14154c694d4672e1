#pragma once

namespace engine {
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine
class CityToCityLevels;
class GUIManager;

/// The on-screen interface of "CitytoCityNew", laid out for 1280 × 720 and anchored to the
/// screen's edges: the countdown at the top centre; the stored cash and the next place to drive to
/// at the top left; the pause button at the top right; the driving controls at the bottom; the
/// stop's fade screen and the overlay of the next leg ("passengers on board", DRIVE ON); the
/// time-out offer; and the pause, fail, complete and loading panels.
///
/// Every control is bound to its GUIManager operation. The complete panel's next button runs
/// CityToCityLevels::OnNextCity; the offer's "watch video" button asks for the rewarded video
/// (GUIManager::OnFailedrewarded) and gives the 200 s (GameController::Onrewarded); DRIVE ON gives
/// the bus and the driving view back (GameController::ResumeJourney, and each boarding figure's
/// MoveToBus::SwitchCamAndControls).
class IntercityInterface {
 public:
  struct Parts {
    GUIManager* ui = nullptr;
    engine::SceneObject* offerPanel = nullptr;
    engine::Image* offerBar = nullptr;
    /// The complete panel's texts, for GameController.
    engine::Text* cashPriceText = nullptr;
    engine::Text* passengerText = nullptr;
    /// "Next: ..." on the HUD and the overlay's line, written when the level starts.
    engine::Text* nextPlace = nullptr;
    engine::Text* overlayLine = nullptr;
    engine::SceneObject* driveOn = nullptr;
  };

  /// Builds the root "GUI" with the manager.
  static Parts Build(engine::Scene& scene, CityToCityLevels& levels);
};
