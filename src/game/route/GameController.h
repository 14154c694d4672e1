#pragma once

#include "engine/core/Component.h"

/// The controller on the player's bus in a city-to-city level ("CitytoCityNew").
class GameController : public engine::Component {
 public:
  /// While true the countdown does not run; set by GUIManager's pause, cleared by its
  /// start-of-game step and at creation.
  static inline bool isPaused = false;
};
