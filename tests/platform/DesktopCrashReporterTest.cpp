/*
 * Crashes child processes on purpose and checks the reports they leave behind. Each crash happens
 * in a fork with a reporter installed on a temporary directory, so the parent survives to examine
 * both the wait status and the written file. Further tests cover the next run, where Install finds
 * waiting reports and LogPendingReports names them in the log, and the handling of the
 * process-wide signal handlers. The recording reporter is held to the same log wording.
 */
#include "platform/DesktopCrashReporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "engine/core/DebugLog.h"
#include "platform/RecordingCrashReporter.h"
#include "platform/TempDir.h"

using platform::DesktopCrashReporter;
namespace fs = std::filesystem;

namespace {

// Runs crash in a child that has installed a reporter on dir; returns the child's wait status.
int CrashInChild(const fs::path& dir, const std::function<void()>& crash) {
  const pid_t child = fork();
  // The child must leave by a signal or by _exit. Returning from here would let it carry on with
  // the remaining tests as a second copy of the test program.
  if (child == 0) {
    // A core limit of 0 keeps the deliberate crashes from leaving core files.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    DesktopCrashReporter reporter;
    // Codes 10 and 11 are ordinary exits, so WIFSIGNALED is false for them, and the code printed
    // by the test tells a failed Install from a crash that did not kill.
    if (!reporter.Install(dir)) _exit(10);
    crash();
    _exit(11);  // the crash did not kill the child
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// Matches the prefix alone, and directory order is unspecified, so callers check that there is
// exactly one entry before they use it.
std::vector<fs::path> Reports(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("crash-")) found.push_back(entry.path());
  }
  return found;
}

// PROT_NONE forbids every access, so the store raises SIGSEGV, and volatile keeps the compiler
// from dropping it. The page is not unmapped because the child dies here.
void TouchForbiddenPage() {
  // A real fault on a page we own, so no sanitizer check stands in front of the hardware trap.
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

// Receives the result of the recursion, so the compiler cannot discard the calls as unused.
volatile char gSink;
int OverflowStack(int depth);
// Called through a volatile pointer so the compiler can neither see the recursion nor make it a loop.
int (*volatile gRecurse)(int) = OverflowStack;

// Recurses until the stack runs out; the handler then needs its own stack to write the report.
int OverflowStack(int depth) {
  // Each call takes at least these 512 bytes of stack, so a stack of 8 MiB is used up after at
  // most 8388608 / 512 = 16384 calls, long before depth could overflow.
  volatile char frame[512];
  frame[depth % 512] = static_cast<char>(depth);
  // Reading frame after the call keeps this stack frame in use, so the call cannot become a jump
  // that reuses it.
  return gRecurse(depth + 1) + frame[7];
}

TEST(DesktopCrashReporter, ReportsTheSignalThenDiesByIt) {
  struct Case {
    const char* what;
    const char* name;
    int signal;
    std::function<void()> crash;
  };
  const Case cases[] = {
      {"abort", "SIGABRT", SIGABRT, [] { std::abort(); }},
      {"bad memory access", "SIGSEGV", SIGSEGV, TouchForbiddenPage},
      {"stack overflow", "SIGSEGV", SIGSEGV, [] { gSink = static_cast<char>(OverflowStack(0)); }},
      {"raised SIGFPE", "SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
      {"raised SIGILL", "SIGILL", SIGILL, [] { raise(SIGILL); }},
      {"raised SIGBUS", "SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const int status = CrashInChild(dir.Path(), c.crash);
    // The process must still die by the signal it reported, so that whoever waits for it sees a
    // crash. A handler that wrote the report and then exited normally would fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    const auto reports = Reports(dir.Path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].filename().string().ends_with(".txt"));
    const std::string text = ReadFileBytes(reports[0]);
    EXPECT_NE(text.find("signal: " + std::string(c.name) + " (" + std::to_string(c.signal) + ")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("time: "), std::string::npos) << text;
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos) << text;
    // The heading "backtrace:\n" is 11 characters long, so the text must go on past its end.
    EXPECT_GT(text.size(), text.find("backtrace:\n") + 11) << "no frames written";
  }
}

TEST(DesktopCrashReporter, NextRunListsAndLogsTheWaitingReport) {
  TempDir dir;
  ASSERT_TRUE(WIFSIGNALED(CrashInChild(dir.Path(), [] { std::abort(); })));
  const auto written = Reports(dir.Path());
  ASSERT_EQ(written.size(), 1u);
  // Has the prefix of a report but not the .txt ending, so PendingReports must leave it out. It is
  // written after the call to Reports, which would have counted it.
  WriteFileBytes(dir / "crash-notes.md", "not a report");

  DesktopCrashReporter next;
  EXPECT_TRUE(next.PendingReports().empty()) << "nothing is known before Install";
  ASSERT_TRUE(next.Install(dir.Path()));
  EXPECT_EQ(next.PendingReports(), written);
  // Cleared after Install, so the comparison covers only what LogPendingReports writes.
  engine::DebugLog::ClearCaptured();
  next.LogPendingReports();
  EXPECT_EQ(engine::DebugLog::CapturedTexts(),
            (std::vector<std::string>{"Crash report waiting: " + written[0].string()}));
}

TEST(DesktopCrashReporter, UnusableDirectoryOrSecondReporterIsRefusedAndLogged) {
  TempDir dir;
  engine::DebugLog::ClearCaptured();
  DesktopCrashReporter missing;
  EXPECT_FALSE(missing.Install(dir / "missing"));
  ASSERT_EQ(engine::DebugLog::CapturedTexts().size(), 1u);
  EXPECT_NE(engine::DebugLog::CapturedTexts()[0].find((dir / "missing").string()), std::string::npos);

  DesktopCrashReporter first;
  ASSERT_TRUE(first.Install(dir.Path()));
  // Signal handlers exist once per process, so a second reporter is refused while the first holds
  // them, even for the same directory.
  DesktopCrashReporter second;
  EXPECT_FALSE(second.Install(dir.Path()));
  first.Uninstall();
  EXPECT_TRUE(second.Install(dir.Path())) << "free again once the first is uninstalled";
}

TEST(DesktopCrashReporter, UninstallPutsBackTheEarlierHandler) {
  struct sigaction before {};
  // With a null new action, sigaction only reads the current handler and changes nothing.
  sigaction(SIGFPE, nullptr, &before);
  TempDir dir;
  {
    // Uninstall is not called here: leaving the block must be enough for the destructor to restore
    // the handler.
    DesktopCrashReporter reporter;
    ASSERT_TRUE(reporter.Install(dir.Path()));
    struct sigaction during {};
    sigaction(SIGFPE, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
  }
  struct sigaction after {};
  sigaction(SIGFPE, nullptr, &after);
  EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

TEST(RecordingCrashReporter, RecordsInstallsAndAnswersWithGivenReports) {
  platform::RecordingCrashReporter reporter;
  // The test creates no files at these paths; the log lines expected below come from this list
  // alone, in the order given.
  reporter.SetPendingReports({"/data/crash-1.txt", "/data/crash-2.txt"});
  EXPECT_TRUE(reporter.Install("/data"));
  EXPECT_EQ(reporter.Installs(), (std::vector<fs::path>{"/data"}));
  engine::DebugLog::ClearCaptured();
  reporter.LogPendingReports();
  EXPECT_EQ(engine::DebugLog::CapturedTexts(),
            (std::vector<std::string>{"Crash report waiting: /data/crash-1.txt",
                                      "Crash report waiting: /data/crash-2.txt"}));
}

}  // namespace
