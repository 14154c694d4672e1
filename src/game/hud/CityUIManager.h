#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// The interface manager of the bus-stop levels ("NewCityLevel").
///
/// So far this holds the fields and operations that the level's controllers drive (BusManager,
/// DropPassengers, CrashManager): the countdown, cash and passenger texts, the mood display, the
/// wrong-bay notice, the stop's fade screen and fade-out button, and the fail and complete panels.
/// Its own set-up, the pause, restart, menu and next-level buttons, the ads and the driving controls
/// are still to come. Every field is set when the scene is built; null ones are skipped.
class CityUIManager : public engine::Component {
 public:
  CityUIManager();

  engine::SceneObject* fadeOutBtn = nullptr;
  /// The running bus-stop level's manager (published at creation).
  static inline CityUIManager* instance = nullptr;
  engine::SceneObject* gamePlayPanel = nullptr;
  engine::SceneObject* pauseMenuPanel = nullptr;
  engine::SceneObject* lvlFailPanel = nullptr;
  engine::SceneObject* lvlCompletePanel = nullptr;
  /// Played when the bus is held at a stop; carries an Animation and a CanvasGroup.
  engine::SceneObject* fadeInScreen = nullptr;
  /// The wrong-bay notice.
  engine::SceneObject* wrongParking = nullptr;
  engine::Text* timerMinText = nullptr;
  engine::Text* timerSecText = nullptr;
  /// The mood face and the mood bar (fill 0..1).
  engine::Image* moodIamge = nullptr;
  engine::Image* moodBar = nullptr;
  /// Picture names of the three faces.
  std::string happyMood = "HappyMood";
  std::string fearMood = "FearMood";
  std::string angryMood = "AngryMood";
  engine::Text* cashText = nullptr;
  engine::Text* noOfPassengerPickedText = nullptr;
  /// Holds the clip "CashMinusAnim", played when a crash costs cash.
  engine::Animation* cashMinusAnim = nullptr;
  engine::Text* finalCashText = nullptr;
  engine::Text* finalPassengers = nullptr;

  /// Shows the button that ends the hold at a stop.
  void EnableFadeOutBtn();
  /// The fail panel: hides the driving HUD and the pause panel, shows the fail panel, mutes the
  /// listener. Idempotent; the countdown asks again every frame once the level has failed.
  void OnLevelFail();
  /// The complete panel: copies the running cash text and passenger count onto it, advances the
  /// within-city progress, stops the countdown and mutes the listener. Writes no cash (the caller
  /// has credited it).
  void OnLevelComplete();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
