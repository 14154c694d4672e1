/*
 * Looks up the crash reporting service at the first frame and gives its dependency check a
 * continuation that creates the default application or logs the failure.
 */
#include "game/ads/FirebaseCrashlytics.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/CrashReportingApp.h"

void FirebaseCrashlytics::OnFirstFrame() {
  // Kept in a local so that the continuation captures this pointer and not the component, which
  // may be destroyed before the check ends.
  platform::CrashReportingApp* app = GetEngine().Service<platform::CrashReportingApp>();
  if (app == nullptr) {
    engine::DebugLog::Write("No crash reporting application is provided; crash reporting is left out");
    return;
  }
  // Runs on the check's thread: only the app (which outlives it) and the thread-safe log.
  app->CheckAndFixDependenciesAsync([app](platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::kAvailable) {
      app->CreateDefaultApp();
      engine::DebugLog::Write("Firebase Successfully Initialized...");
    } else {
      engine::DebugLog::WriteError("Could not resolve all Firebase dependencies: " +
                                   platform::DependencyStatusName(status));
    }
  });
}
