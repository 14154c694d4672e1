#pragma once

#include <string>

namespace platform {
class PreferenceStore;
}

/// The rules every writer of progress and cash follows. Each is one read, one computation and one
/// write within the calling operation.
class StoredProgress {
 public:
  /// Progress keys of the three level sets.
  static constexpr const char* kWithinCity = "newwithincitylevel";
  static constexpr const char* kCityToCity = "newcitylevel";
  static constexpr const char* kParking = "Level1";
  static constexpr const char* kCash = "Cash";

  /// After level `levelNumber` (from 1) of a set is completed: when it is the first level not yet
  /// completed (stored value + 1), store that number; otherwise write nothing. So the value grows by
  /// exactly one and never falls. Returns whether it wrote.
  static bool Advance(platform::PreferenceStore& store, const std::string& key, int levelNumber);

  /// Adds a level's cash to the stored cash. Returns the new total.
  static int Credit(platform::PreferenceStore& store, int amount);

  /// A purchase: when the stored cash is at least price, stores cash − price and returns true;
  /// otherwise writes nothing and returns false.
  static bool Spend(platform::PreferenceStore& store, int price);

  /// Level n of a set is open when n ≤ stored value + 1.
  static bool IsOpen(platform::PreferenceStore& store, const std::string& key, int levelNumber);
};
