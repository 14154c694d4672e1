#include "platform/MemoryPreferenceStore.h"

namespace platform {

int MemoryPreferenceStore::ReadInt(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : 0;
}

void MemoryPreferenceStore::WriteInt(const std::string& key, int value) {
  values_[key] = value;
  ++writeCount_;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) {
  return values_.contains(key);
}

void MemoryPreferenceStore::WriteText(const std::string& key, const std::string& value) {
  values_[key] = value;
  ++writeCount_;
}

std::string MemoryPreferenceStore::ReadText(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return "";
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : "";
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace platform
