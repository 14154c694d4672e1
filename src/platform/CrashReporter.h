#pragma once

#include <filesystem>
#include <vector>

namespace platform {

/// Catches fatal crashes of the game and keeps a short report of each in the data directory, so the
/// next start can say that one is waiting. Installing must never hold up start-up and never throws.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;

  /// Starts catching crashes; reports go to dataDir, which must exist. Returns false, after a line in
  /// engine::DebugLog naming the directory, when crashes cannot be reported; the game goes on.
  virtual bool Install(const std::filesystem::path& dataDir) = 0;

  /// Reports left by earlier runs, found when Install ran; oldest first. Empty before Install.
  virtual std::vector<std::filesystem::path> PendingReports() const = 0;

  /// Writes "Crash report waiting: <path>" to engine::DebugLog for each pending report.
  void LogPendingReports() const;
};

}  // namespace platform
