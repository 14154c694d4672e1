#pragma once

#include <filesystem>
#include <vector>

#include "platform/CrashReporter.h"

namespace platform {

/// Test double: catches nothing; records each Install and answers with the reports it is given.
class RecordingCrashReporter : public CrashReporter {
 public:
  bool Install(const std::filesystem::path& dataDir) override;
  std::vector<std::filesystem::path> PendingReports() const override { return pending_; }

  /// What PendingReports answers (empty by default).
  void SetPendingReports(std::vector<std::filesystem::path> reports) { pending_ = std::move(reports); }
  /// What Install returns (true by default).
  void SetInstallResult(bool result) { installResult_ = result; }
  /// The directory of every Install call, in order.
  const std::vector<std::filesystem::path>& Installs() const { return installs_; }

 private:
  std::vector<std::filesystem::path> pending_;
  std::vector<std::filesystem::path> installs_;
  bool installResult_ = true;
};

}  // namespace platform
