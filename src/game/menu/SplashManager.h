#pragma once

#include "engine/core/Component.h"

/// The controller of the first scene: the title art stays up for kDelay seconds of game time, then
/// LoadMenu replaces the splash with "MainMenu" at once (no loading bar).
class SplashManager : public engine::Component {
 public:
  SplashManager();

  static constexpr double kDelay = 3.0;

  /// Loads "MainMenu" directly.
  void LoadMenu();

 protected:
  void OnCreate() override;
};
