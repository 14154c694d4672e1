/*
 * Turns raw integers from a preference store into level progress and cash that stay within bounds.
 * Read looks the key up in kRanges and clamps the value; Advance, Credit, Spend and IsOpen start
 * from that clamped value, and the first three write back at most one integer. Nothing is kept
 * between calls, so the store is the only record.
 */
#include "game/state/StoredProgress.h"

#include <algorithm>
#include <climits>

#include "engine/core/DebugLog.h"
#include "platform/PreferenceStore.h"

namespace {

struct Range {
  const char* key;
  int min;
  int max;
};

constexpr Range kRanges[] = {
    {StoredProgress::kWithinCity, 0, StoredProgress::kWithinCityLevels},
    {StoredProgress::kCityToCity, 0, StoredProgress::kCityToCityLevels},
    {StoredProgress::kParking, 0, StoredProgress::kParkingLevels},
    {StoredProgress::kCash, 0, INT_MAX},
};

const Range* RangeOf(const std::string& key) {
  for (const Range& r : kRanges) {
    if (key == r.key) return &r;
  }
  return nullptr;
}

}  // namespace

// Needs min ≤ max, as std::clamp does. The store is not corrected, so the log line repeats on each
// read until a write replaces the value.
int StoredProgress::ReadClamped(platform::PreferenceStore& store, const std::string& key, int min, int max) {
  const int stored = store.ReadInt(key);
  const int used = std::clamp(stored, min, max);
  if (used != stored) {
    engine::DebugLog::Write("Stored \"" + key + "\" = " + std::to_string(stored) + " is outside " +
                            std::to_string(min) + " to " + std::to_string(max) + "; using " +
                            std::to_string(used));
  }
  return used;
}

int StoredProgress::Read(platform::PreferenceStore& store, const std::string& key) {
  const Range* r = RangeOf(key);
  return r != nullptr ? ReadClamped(store, key, r->min, r->max) : store.ReadInt(key);
}

bool StoredProgress::Advance(platform::PreferenceStore& store, const std::string& key, int levelNumber) {
  const int v = Read(store, key);
  const Range* r = RangeOf(key);
  // The bound is tested first, so v + 1 cannot overflow. With 3 stored, level 4 writes 4, while
  // replaying 2 or jumping to 5 writes nothing.
  if (v >= (r != nullptr ? r->max : INT_MAX) || levelNumber != v + 1) return false;
  store.WriteInt(key, v + 1);
  return true;
}

int StoredProgress::Credit(platform::PreferenceStore& store, int amount) {
  // Added in 64 bits, because an int sum could overflow: 2147483600 + 100 ends as 2147483647.
  const long long sum = static_cast<long long>(Read(store, kCash)) + amount;
  const int total = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  store.WriteInt(kCash, total);
  return total;
}

bool StoredProgress::Spend(platform::PreferenceStore& store, int price) {
  // Subtracting a negative price would add cash.
  if (price < 0) {
    engine::DebugLog::Write("StoredProgress.Spend: a negative price (" + std::to_string(price) +
                            ") is not a purchase; nothing written");
    return false;
  }
  const int cash = Read(store, kCash);
  if (cash < price) return false;
  store.WriteInt(kCash, cash - price);
  return true;
}

bool StoredProgress::IsOpen(platform::PreferenceStore& store, const std::string& key, int levelNumber) {
  // With 0 stored, level 1 is already open.
  return levelNumber <= Read(store, key) + 1;
}
