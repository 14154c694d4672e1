#pragma once

#include <string>

#include "engine/core/Component.h"

/// The main menu's controller. Its carry-over flags keep the player's choices across scenes for the
/// life of the process; they are never stored.
class MenuManager : public engine::Component {
 public:
  /// The mode chosen last: "CareerRide" or "FreeRide" (parking). Never cleared.
  static inline std::string modeName;
  /// The garage was opened from the menu's store button in this run.
  static inline bool garagebol = false;
  /// Open the parking level list at once when the garage starts.
  static inline bool Parking = false;
};
