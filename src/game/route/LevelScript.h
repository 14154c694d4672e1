#pragma once

#include <cstdint>

#include "engine/core/Component.h"

/// The cash reward of one parking level, on the level's group of objects in "Free Ride".
class LevelScript : public engine::Component {
 public:
  /// Cash added to the stored "Cash" when the level is complete.
  std::int32_t cash = 0;
};
