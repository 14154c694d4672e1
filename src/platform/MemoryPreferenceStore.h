#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.h"

namespace platform {

/// Test double: the preference store in a std::map, forgotten when destroyed. Same semantics as the
/// desktop store, plus counters so tests can tell that a pass wrote nothing.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int ReadInt(const std::string& key) override;
  void WriteInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) override;
  void WriteText(const std::string& key, const std::string& value) override;
  std::string ReadText(const std::string& key) override;

  /// Number of WriteInt and WriteText calls since construction or ResetWriteCount (0 by default).
  int WriteCount() const { return writeCount_; }
  void ResetWriteCount() { writeCount_ = 0; }
  /// Every stored key, in ascending byte order.
  std::vector<std::string> Keys() const;

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
  int writeCount_ = 0;
};

}  // namespace platform
