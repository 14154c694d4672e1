#pragma once

#include <atomic>
#include <thread>

#include "platform/BackgroundTask.h"
#include "platform/CrashReportingApp.h"

namespace platform {

/// Test double: the dependency check answers the status the test sets, on a thread of its own, as
/// the real one does; WaitForChecks lets the test wait for it without any timing.
class ScriptedCrashReportingApp : public CrashReportingApp {
 public:
  void CheckAndFixDependenciesAsync(Continuation continuation) override;
  void CreateDefaultApp() override;

  /// What the check answers (default kAvailable).
  void SetStatus(DependencyStatus status) { status_ = status; }
  /// Blocks until the checks started so far have run their continuations.
  void WaitForChecks() { task_.Wait(); }

  int Checks() const { return checks_; }
  int DefaultAppCreations() const { return creations_; }
  /// The thread the last continuation ran on.
  std::thread::id ContinuationThread() const { return continuationThread_; }

 private:
  std::atomic<DependencyStatus> status_{DependencyStatus::kAvailable};
  std::atomic<int> checks_{0};
  std::atomic<int> creations_{0};
  std::thread::id continuationThread_;  // written by the check's thread, read after WaitForChecks
  BackgroundTask task_;                 // last: joined before the rest goes
};

}  // namespace platform
