#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.h"

namespace platform {

/// Test double: the preference store in a std::map, forgotten when destroyed. Same semantics as the
/// desktop store, plus counters so tests can tell that a pass wrote nothing, which writes shared a
/// transaction, and a switch that makes the "disk" refuse writes.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int ReadInt(const std::string& key) override;
  void WriteInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) override;
  void WriteText(const std::string& key, const std::string& value) override;
  std::string ReadText(const std::string& key) override;

  void BeginTransaction() override;
  bool EndTransaction() override;
  int UnsavedWrites() const override { return unsavedWrites_; }
  std::string SaveProblem() const override { return saveProblem_; }

  /// Number of WriteInt and WriteText calls since construction or ResetWriteCount (0 by default).
  int WriteCount() const { return writeCount_; }
  void ResetWriteCount() { writeCount_ = 0; }
  /// Every stored key, in ascending byte order.
  std::vector<std::string> Keys() const;

  /// Number of the outermost transaction in which key was last written (they count from 1 in the
  /// order they were opened); 0 when it was written outside any, or never.
  int TransactionOf(const std::string& key) const;
  /// Outermost transactions opened so far.
  int TransactionCount() const { return transactionCount_; }
  /// From now on every write counts as not saved, with reason as the store's SaveProblem(); the
  /// values still change, as the desktop store's copy in memory does. Never clears itself.
  void FailWrites(const std::string& reason) { failReason_ = reason; }

 private:
  void Wrote(const std::string& key);

  std::map<std::string, std::variant<int, std::string>> values_;
  std::map<std::string, int> transactionOf_;
  int writeCount_ = 0;
  int depth_ = 0;
  int transactionCount_ = 0;
  int unsavedWrites_ = 0;
  std::string failReason_;
  std::string saveProblem_;
};

}  // namespace platform
