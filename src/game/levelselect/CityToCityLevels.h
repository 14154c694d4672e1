#pragma once

#include "engine/core/Component.h"

/// Activates the chosen city-to-city level and runs its "next" step.
class CityToCityLevels : public engine::Component {
 public:
  /// On arrival in the level list, reopen the city-to-city list.
  static inline bool cityTocitybol = false;
};
