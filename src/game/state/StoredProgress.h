#pragma once

#include <string>

namespace platform {
class PreferenceStore;
}

/// The rules every writer of progress and cash follows. Each is one read, one computation and one
/// write within the calling operation.
///
/// Stored values are read through their ranges: a progress key from 0 to its set's level count,
/// the cash from 0 up. A value outside (a store edited by hand, or written by a faulty build) is
/// used as the nearest end of the range, with one debug log line, and left in the store as it is;
/// sums saturate instead of overflowing.
///
/// One game operation that writes more than one value (a won level's cash and progress, a
/// purchase and the item bought) opens a transaction around all its writes, so a failed or
/// interrupted save keeps all of them or none:
///
///     platform::PreferenceStore::Transaction levelResult(store);
///     StoredProgress::Credit(store, cash);                       // the level's controller
///     StoredProgress::Advance(store, StoredProgress::kWithinCity, level);  // the panel, called from it
///     // both are committed together when levelResult goes out of scope
///
/// Writers called inside such a scope need nothing of their own: an inner scope joins the outer.
class StoredProgress {
 public:
  /// Progress keys of the three level sets.
  static constexpr const char* kWithinCity = "newwithincitylevel";
  static constexpr const char* kCityToCity = "newcitylevel";
  static constexpr const char* kParking = "Level1";
  static constexpr const char* kCash = "Cash";

  /// Levels in each set: the largest value of its progress key.
  static constexpr int kWithinCityLevels = 10;
  static constexpr int kCityToCityLevels = 10;
  static constexpr int kParkingLevels = 20;

  /// The value under key, clamped to the key's range (see the class comment; keys without a range
  /// are read as they are).
  static int Read(platform::PreferenceStore& store, const std::string& key);
  /// The value under key clamped to [min, max], with one log line when it was outside.
  static int ReadClamped(platform::PreferenceStore& store, const std::string& key, int min, int max);

  /// After level `levelNumber` (from 1) of a set is completed: when it is the first level not yet
  /// completed (stored value + 1) and within the set, store that number; otherwise write nothing.
  /// So the value grows by exactly one and never falls. Returns whether it wrote.
  static bool Advance(platform::PreferenceStore& store, const std::string& key, int levelNumber);

  /// Adds a level's cash to the stored cash, saturating at the largest storable amount (and at 0
  /// for a negative amount). Returns the new total.
  static int Credit(platform::PreferenceStore& store, int amount);

  /// A purchase: when the stored cash is at least price (price ≥ 0), stores cash − price and
  /// returns true; otherwise writes nothing and returns false.
  static bool Spend(platform::PreferenceStore& store, int price);

  /// Level n of a set is open when n ≤ stored value + 1.
  static bool IsOpen(platform::PreferenceStore& store, const std::string& key, int levelNumber);
};
