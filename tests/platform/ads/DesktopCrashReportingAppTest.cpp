/*
 * Checks that the dependency check reports from a thread of its own and that the crash reporter is
 * installed once, however often the default app is created. Each row runs the check against a
 * directory that exists or one that does not.
 */
#include "platform/DesktopCrashReportingApp.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/RecordingCrashReporter.h"
#include "platform/TempDir.h"

using namespace platform;

TEST(DesktopCrashReportingApp, CheckRunsOnAnotherThreadAndCreatingTheAppInstallsTheReporterOnce) {
  TempDir dir;
  const std::pair<std::filesystem::path, DependencyStatus> rows[] = {
      {dir.Path(), DependencyStatus::kAvailable}, {dir / "absent", DependencyStatus::kUnavailableMissing}};
  for (const auto& [path, expected] : rows) {
    RecordingCrashReporter reporter;
    DesktopCrashReportingApp app(reporter, path);
    // Neither row expects this value, so a callback that never ran fails the comparison.
    DependencyStatus got = DependencyStatus::kUnavailableOther;
    std::thread::id where;
    app.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
      got = status;
      where = std::this_thread::get_id();
      if (status == DependencyStatus::kAvailable) app.CreateDefaultApp();
    });
    // The callback writes to these locals from the other thread, so they may be read only after
    // this wait.
    app.WaitForChecks();
    EXPECT_EQ(got, expected) << path;
    EXPECT_NE(where, std::this_thread::get_id());
    app.CreateDefaultApp();
    if (expected == DependencyStatus::kAvailable) {
      EXPECT_EQ(reporter.Installs(), std::vector<std::filesystem::path>{path}) << "installed once";
      EXPECT_TRUE(app.DefaultAppCreated());
    }
  }
}

TEST(DependencyStatusName, NamesEveryStatus) {
  EXPECT_EQ(DependencyStatusName(DependencyStatus::kAvailable), "Available");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::kUnavailableMissing), "UnavailableMissing");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::kUnavailablePermission), "UnavailablePermission");
  // A value outside the enum falls back to the name for other failures.
  EXPECT_EQ(DependencyStatusName(static_cast<DependencyStatus>(99)), "UnavailableOther");
}
