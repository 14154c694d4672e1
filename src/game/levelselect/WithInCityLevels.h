#pragma once

#include "engine/core/Component.h"

/// Activates the chosen within-city (bus-stop) level and runs its "next" step.
class WithInCityLevels : public engine::Component {
 public:
  /// On arrival in the level list, reopen the within-city list.
  static inline bool withInCityBol = false;
};
