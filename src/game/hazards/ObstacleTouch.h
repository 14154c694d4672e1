#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class SceneObject;
class VehicleController;
}  // namespace engine

/// The rule shared by the level's obstacles (BarrierScript, MterialChanging): the first touch of any
/// obstacle by the bus is forgiven and only sets the touched obstacle flashing; the next touch of an
/// obstacle that has not failed the level yet stops and freezes the bus, and 3 s later the scene's
/// interface manager shows the fail panel. The forgiveness is counted on the bus, in the `counter` of
/// the BusParkingComplete on its first child, so it is shared by every obstacle of the level.
///
/// Per obstacle: idle (as laid out) → flashing (after a touch that starts its flash) → failed
/// (repeat1 false after its failing touch; still flashing). A flash runs until the scene is left.
///
/// A level ends once: a failing touch after the level has already ended (bay reached, or failed by
/// another obstacle) still flashes and holds the bus, but asks for no second fail panel.
class ObstacleTouch : public engine::Component {
 public:
  /// The scene's vehicle controller, looked up at each touch by the bus.
  engine::VehicleController* carManager = nullptr;
  /// The obstacle's normal and warning materials; the flash swaps every ShapeRenderer of the object.
  /// A null atlas puts back each drawn part's own material, as laid out (obstacles of several
  /// colours).
  std::shared_ptr<engine::Material> atlas;
  std::shared_ptr<engine::Material> red;
  /// The next flash step shows `red`; true at creation.
  bool repeat = true;
  /// This obstacle can still fail the level; true at creation, false after its failing touch.
  bool repeat1 = true;
  /// The scene's interface manager whose "OnLevelFail" operation shows the fail panel (GUIManager in
  /// the parking scene). When null, the bus-stop manager CityUIManager::instance is asked.
  engine::Component* uiManager = nullptr;

  /// What the bus-stop level's fail panel says when this obstacle fails the level.
  std::string failReason = "You hit an obstacle twice";
  /// Period of the warning flash, seconds of game time.
  static constexpr double kFlashPeriod = 0.75;
  /// Delay from the failing touch to the fail panel, seconds of game time.
  static constexpr double kFailPanelDelay = 3.0;

  /// One flash step: red, then the normal material, and so on. Held while BusManager::isFinished.
  void ChangeMaterial();
  /// The fail panel of the scene's interface manager; a scene without one writes a debug log line.
  void ShowLevelFailPanel();

 protected:
  ObstacleTouch();
  void OnCreate() override;
  /// The touch rule, for the object that touched the obstacle (the owner of the touching collider's
  /// body, or the collider's own object).
  void Touch(engine::SceneObject& toucher);
  /// "REPEAT 1" for the barrier; nothing for the solid obstacle.
  virtual void BeforeFailingFlash() {}

 private:
  void StartFlash();

  std::vector<std::shared_ptr<engine::Material>> laidOut_;
};
