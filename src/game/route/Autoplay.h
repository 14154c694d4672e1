#pragma once

/// Carry-over flag of the desktop's --autoplay: levels started while it is set hand the player's bus
/// to the autopilot (BusAutopilot) instead of the player. Off by default.
struct Autoplay {
  static inline bool enabled = false;
};
