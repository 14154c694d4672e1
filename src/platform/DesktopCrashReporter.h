#pragma once

#include <filesystem>
#include <vector>

#include "platform/CrashReporter.h"

namespace platform {

/// The desktop crash reporter: handlers for SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS write
/// <data dir>/crash-<UTC stamp>.txt (signal name and number, fault address, time, process id and a
/// backtrace), then let the signal take its default action, so the process still dies by it.
///
/// The handler uses only async-signal-safe calls: the directory is opened at Install, the time is
/// split by plain arithmetic and the backtrace machinery is loaded ahead. Handlers run on an
/// alternate stack, so a stack overflow is reported too. Only the first crashing thread writes.
///
/// Signals are process-wide: one reporter can be installed at a time. The destructor puts back the
/// handlers that were there before Install.
class DesktopCrashReporter : public CrashReporter {
 public:
  DesktopCrashReporter() = default;
  ~DesktopCrashReporter() override;
  DesktopCrashReporter(const DesktopCrashReporter&) = delete;
  DesktopCrashReporter& operator=(const DesktopCrashReporter&) = delete;

  /// Fails (false, logged) when dataDir cannot be opened or another reporter is installed.
  bool Install(const std::filesystem::path& dataDir) override;
  std::vector<std::filesystem::path> PendingReports() const override { return pending_; }

  /// Puts back the earlier handlers; does nothing when not installed.
  void Uninstall();

 private:
  std::vector<std::filesystem::path> pending_;
  bool installed_ = false;
};

}  // namespace platform
