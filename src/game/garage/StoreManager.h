#pragma once

#include "engine/core/Component.h"

/// The garage's controller. Its carry-over flags tell the level scenes which bus was chosen.
class StoreManager : public engine::Component {
 public:
  /// Return from the garage to the menu's mode selection.
  static inline bool GaragetoMenu = false;
  /// Bus index (from 0) on show when the garage was left.
  static inline int currentBusNum = 0;
  /// Bus index (from 0) the player drives.
  static inline int selectedBus = 0;
};
