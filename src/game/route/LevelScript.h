#pragma once

#include "engine/core/Component.h"

/// The numbers of one parking level, in that level's group of objects (only the chosen level's group
/// is active, so the scene holds exactly one active LevelScript). No behaviour of its own.
class LevelScript : public engine::Component {
 public:
  /// Cash reward of the level, added to the stored "Cash" when the bus reaches the bay (default 0).
  int cash = 0;
};
