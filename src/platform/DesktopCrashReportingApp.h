#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/BackgroundTask.h"
#include "platform/CrashReporter.h"
#include "platform/CrashReportingApp.h"

namespace platform {

/// The desktop crash-reporting application. Its dependency check looks, on a thread of its own,
/// for the data directory the crash reports go to: kAvailable when it is a directory,
/// kUnavailableMissing otherwise. Creating the default application installs the crash reporter
/// there and logs the reports left by earlier runs.
class DesktopCrashReportingApp : public CrashReportingApp {
 public:
  /// reporter and dataDir must outlive this app.
  DesktopCrashReportingApp(CrashReporter& reporter, std::filesystem::path dataDir)
      : reporter_(reporter), dataDir_(std::move(dataDir)) {}

  void CheckAndFixDependenciesAsync(Continuation continuation) override;
  void CreateDefaultApp() override;

  /// The default application has been created and the reporter installed.
  bool DefaultAppCreated() const { return created_; }
  /// Blocks until the checks started so far have run their continuations.
  void WaitForChecks() { task_.Wait(); }

 private:
  CrashReporter& reporter_;
  std::filesystem::path dataDir_;
  std::once_flag once_;
  std::atomic<bool> created_{false};
  BackgroundTask task_;  // last: joined before the rest goes
};

}  // namespace platform
