/*
 * Logs one line per report in the order PendingReports gives, whichever reporter implements it.
 */
#include "platform/CrashReporter.h"

#include "engine/core/DebugLog.h"

namespace platform {

void CrashReporter::LogPendingReports() const {
  for (const std::filesystem::path& report : PendingReports()) {
    engine::DebugLog::Write("Crash report waiting: " + report.string());
  }
}

}  // namespace platform
