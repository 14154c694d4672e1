#pragma once

#include <cstdint>

#include "engine/core/Component.h"

/// The numbers of one city-to-city level, on the level's group of objects in "CitytoCityNew".
/// Exactly one is active while a level runs (CityToCityLevels activates one group).
class LevelTimerCash : public engine::Component {
 public:
  /// Cash reward, added to the stored "Cash" when the level is complete.
  std::int32_t Cash = 0;
  /// Passenger count shown on the complete panel.
  std::int32_t Passengers = 0;
  /// The level's countdown, seconds.
  float Timer = 0.0f;
};
