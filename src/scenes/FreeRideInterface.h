#pragma once

namespace engine {
class Scene;
class Text;
}  // namespace engine
class BusLevelLoad;
class GUIManager;

/// The on-screen interface of "Free Ride", laid out for 1280 × 720 and anchored to the screen's
/// edges: the level's name and reward at the top, the pause button at the top right, the driving
/// controls at the bottom (engine and horn, reset and mirror, drive and reverse, the steering
/// wheel or buttons); the pause, fail ("touched an obstacle twice"), complete (cash earned, next,
/// restart, menu) and loading panels. Every control is bound to its GUIManager operation; the
/// complete panel's next button runs BusLevelLoad::OnNext.
class FreeRideInterface {
 public:
  struct Parts {
    GUIManager* ui = nullptr;
    /// The complete panel's cash text (BusParkingComplete::ParkingCash), the HUD's level title and
    /// the line under it.
    engine::Text* parkingCash = nullptr;
    engine::Text* title = nullptr;
    engine::Text* hint = nullptr;
  };
  static Parts Build(engine::Scene& scene, BusLevelLoad& levels);
};
