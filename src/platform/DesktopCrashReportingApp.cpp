/*
 * Looks for the data directory through task_ and installs the reporter behind once_, apart from
 * each other.
 */
#include "platform/DesktopCrashReportingApp.h"

#include <system_error>

namespace platform {

void DesktopCrashReportingApp::CheckAndFixDependenciesAsync(Continuation continuation) {
  task_.Run([this, continuation = std::move(continuation)] {
    // With an error_code a failed lookup gives false instead of throwing, so it ends as
    // kUnavailableMissing.
    std::error_code error;
    const bool there = std::filesystem::is_directory(dataDir_, error);
    if (continuation)
      continuation(there ? DependencyStatus::kAvailable : DependencyStatus::kUnavailableMissing);
  });
}

void DesktopCrashReportingApp::CreateDefaultApp() {
  // An Install that returns false uses up once_ too: later calls do nothing and created_ stays
  // false.
  std::call_once(once_, [this] {
    if (reporter_.Install(dataDir_)) {
      reporter_.LogPendingReports();
      created_ = true;
    }
  });
}

}  // namespace platform
