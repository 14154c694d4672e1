#pragma once

/// The class-level fields that carry the player's choices from one scene to the next. They start at
/// false, 0 or empty text with each launch and are never stored.
class CarryOverFlags {
 public:
  /// Puts every cross-scene carry-over flag back to its launch value (tests; a fresh launch needs
  /// nothing, the values start there).
  static void ResetToLaunchValues();
};
