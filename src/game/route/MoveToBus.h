#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class VehicleController;
}  // namespace engine

/// A boarding figure of a city-to-city level that walks along a path laid out in the scene (its
/// object's engine::PathFollower) to the bus once the bus has halted at the level's stop
/// (GameController::isParked). When the walk starts the view switches from the driving camera
/// ("MainCamera") to the stop camera ("BusCam"), once per level.
///
/// Animator parameter "CurrentState": 0 while waiting, 1 once walking.
class MoveToBus : public engine::Component {
 public:
  MoveToBus();

  /// The figure's own animator, looked up at creation.
  engine::Animator* anim = nullptr;
  /// The scene's vehicle controller, looked up at creation.
  engine::VehicleController* carManager = nullptr;
  /// The walk has been started.
  bool testControls = false;

  /// Gives the player the bus's controls back. The scene binds it (the city-to-city scene: to the
  /// button of the overlay that opens after the boarding).
  void SwitchCamAndControls();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
