/*
 * Keeps integers and texts in one map, so writing one kind under a key replaces the other. Both
 * writes change the map first and then call Wrote, which does the counting. Transactions only move
 * depth_ and number the groups; nothing is rolled back.
 */
#include "platform/MemoryPreferenceStore.h"

namespace platform {

int MemoryPreferenceStore::ReadInt(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  // get_if gives null when the key holds text, which then reads as 0.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : 0;
}

void MemoryPreferenceStore::WriteInt(const std::string& key, int value) {
  values_[key] = value;
  Wrote(key);
}

bool MemoryPreferenceStore::HasKey(const std::string& key) {
  return values_.contains(key);
}

void MemoryPreferenceStore::WriteText(const std::string& key, const std::string& value) {
  values_[key] = value;
  Wrote(key);
}

std::string MemoryPreferenceStore::ReadText(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return "";
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : "";
}

void MemoryPreferenceStore::BeginTransaction() {
  // Only the step from 0 to 1 opens a new number: Begin, Begin, End, End raises transactionCount_
  // by one.
  if (depth_++ == 0) ++transactionCount_;
}

bool MemoryPreferenceStore::EndTransaction() {
  if (depth_ > 0) --depth_;
  // Once FailWrites has set a reason, every end answers false, even for a group without writes.
  return failReason_.empty();
}

void MemoryPreferenceStore::Wrote(const std::string& key) {
  ++writeCount_;
  // The last write wins: a key written in transaction 2 and later outside any goes back to 0.
  transactionOf_[key] = depth_ > 0 ? transactionCount_ : 0;
  if (!failReason_.empty()) {
    ++unsavedWrites_;
    saveProblem_ = failReason_;
  }
}

int MemoryPreferenceStore::TransactionOf(const std::string& key) const {
  auto it = transactionOf_.find(key);
  return it == transactionOf_.end() ? 0 : it->second;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace platform
