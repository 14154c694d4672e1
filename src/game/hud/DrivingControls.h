#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class SceneObject;
class VehicleController;
}  // namespace engine

/// The driving HUD's seven controls, shared by both in-level interface managers (CityUIManager and
/// GUIManager derive from it): engine on, engine off, drive, reverse, reset, horn and the rear-view
/// mirror. Each handler switches the indicator of the player's choice and passes the choice to the
/// bus's vehicle controller; none reads anything back from it, so an indicator shows the last
/// button pressed even when the controller ignored the request.
///
/// The handlers are also offered as operations by their names, for the HUD's buttons.
class DrivingControls : public engine::Component {
 public:
  DrivingControls();

  /// The rear-view mirror view, and whether it is shown (false after the set-up).
  engine::SceneObject* backMirror = nullptr;
  bool backMirrorBool = false;
  /// The object carrying the bus's vehicle controller; the set-up looks it up.
  engine::SceneObject* engineBox = nullptr;
  /// The engine indicators; each engine handler shows one and hides the other.
  engine::SceneObject* engineOn = nullptr;
  engine::SceneObject* engineOff = nullptr;
  /// Carries the vehicle controller's dashboard gear button (engine::GearButton).
  engine::SceneObject* gearBox = nullptr;
  /// The drive and reverse indicators.
  engine::SceneObject* gearD = nullptr;
  engine::SceneObject* gearR = nullptr;
  /// Plays the horn (and the managers' click sound).
  engine::AudioSource* audioSourceForSound = nullptr;
  /// Clip name of the horn.
  std::string busHorn = "BusHorn";

  /// Shows gearD, hides gearR, engages drive through the gear button.
  void GearD();
  /// Hides gearD, shows gearR, engages reverse through the gear button.
  void GearR();
  /// Shows engineOn, hides engineOff, and asks the controller to stop the engine.
  void EngineON();
  /// Hides engineOn, shows engineOff, and asks the controller to start the engine.
  void EngineOFF();
  /// Lifts the bus 3 units where it stands, or, off the road, upside down or stuck, puts it on
  /// the road (BusRescue::Reset); then GearD. Never a crash.
  void ResetBus();
  /// With "Sound" = 1 plays busHorn once at volume scale 0.8; otherwise logs
  /// "Turn On Sound To Hear".
  void OnHornClick();
  /// Shows the mirror when hidden, hides it when shown.
  void EnableDisableBackMirror();

  // Set-up steps; the managers run them in their own order.
  /// backMirrorBool = false and the mirror hidden.
  void HideBackMirror();
  /// engineBox = the object of the scene's vehicle controller (null when there is none).
  void FindEngineBox();

 private:
  engine::VehicleController* Car(const char* handler);
  void ChangeGear(int direction, const char* handler);
};
