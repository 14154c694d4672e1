#pragma once

#include "engine/core/Component.h"

/// The parking level list. Its carry-over flag names the parking level to play.
class ParkingLevel : public engine::Component {
 public:
  /// Parking level to play, from 1.
  static inline int loadedlevel = 0;
};
