/*
 * Counts the calls and passes the preset status to the continuation through task_.
 */
#include "platform/ScriptedCrashReportingApp.h"

namespace platform {

void ScriptedCrashReportingApp::CheckAndFixDependenciesAsync(Continuation continuation) {
  ++checks_;
  // Taken before the task starts, so a later SetStatus does not change this check's answer.
  const DependencyStatus status = status_;
  task_.Run([this, status, continuation = std::move(continuation)] {
    continuationThread_ = std::this_thread::get_id();
    if (continuation) continuation(status);
  });
}

void ScriptedCrashReportingApp::CreateDefaultApp() {
  ++creations_;
}

}  // namespace platform
