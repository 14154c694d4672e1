/*
 * Writes a report file from inside a fatal-signal handler, then lets the process die by that
 * signal. Install claims gOwner, collects old reports, prepares the alternate stack and gState,
 * and only then sets the handlers; from there OnFatalSignal passes the first crash to WriteReport,
 * which builds text in Line buffers and sends it out with WriteAll. A signal handler gets no
 * object pointer, so what it needs sits in the file-level gState. Uninstall undoes these steps,
 * handlers first.
 */
#include "platform/DesktopCrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/DebugLog.h"
#include "platform/UtcTime.h"

namespace platform {
namespace {

struct FatalSignal {
  int number;
  const char* name;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGBUS, "SIGBUS"},
};
constexpr int kSignalCount = static_cast<int>(std::size(kFatalSignals));
constexpr int kMaxFrames = 64;

// Everything the handler touches, set up by Install before any handler can run.
struct HandlerState {
  int dirFd = -1;
  std::atomic<bool> reporting{false};
  struct sigaction previous[kSignalCount] = {};
  bool ownAltStack = false;
};
HandlerState gState;
// Null while no reporter is installed; guards gState, which has room for one.
std::atomic<DesktopCrashReporter*> gOwner{nullptr};
alignas(16) char gAltStack[64 * 1024];

// A fixed buffer that text and numbers are appended to without allocating.
class Line {
 public:
  // Text beyond the buffer's 160 bytes is dropped, so an overlong line is cut short.
  Line& Text(const char* text) {
    while (*text && length_ < sizeof buffer_) buffer_[length_++] = *text++;
    return *this;
  }
  // Digits come out lowest first, are padded with zeros and then copied in reverse: 7 with
  // minDigits 2 is held as '7', '0' and written as "07". The do loop makes 0 give one digit.
  Line& Number(std::uint64_t value, unsigned base = 10, int minDigits = 1) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = "0123456789abcdef"[value % base];
      value /= base;
    } while (value != 0 && count < 24);
    while (count < minDigits && count < 24) digits[count++] = '0';
    while (count > 0 && length_ < sizeof buffer_) buffer_[length_++] = digits[--count];
    return *this;
  }
  const char* Data() const { return buffer_; }
  std::size_t Length() const { return length_; }
  void NulTerminate() { buffer_[length_ < sizeof buffer_ ? length_ : sizeof buffer_ - 1] = '\0'; }

 private:
  char buffer_[160];
  std::size_t length_ = 0;
};

// write may take only part of the line or be interrupted, so the loop goes on from done. Any other
// error, or a zero result, drops the rest of the line.
void WriteAll(int fd, const Line& line) {
  std::size_t done = 0;
  while (done < line.Length()) {
    const ssize_t n = write(fd, line.Data() + done, line.Length() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The time 7:05:09 becomes "070509" in a file name and "07:05:09" in the report; the padding keeps
// the width fixed.
Line& Stamp(Line& line, const UtcFields& t, bool forFileName) {
  line.Number(static_cast<std::uint64_t>(t.year), 10, 4);
  if (!forFileName) line.Text("-");
  line.Number(t.month, 10, 2);
  if (!forFileName) line.Text("-");
  line.Number(t.day, 10, 2).Text("T").Number(t.hour, 10, 2);
  if (!forFileName) line.Text(":");
  line.Number(t.minute, 10, 2);
  if (!forFileName) line.Text(":");
  return line.Number(t.second, 10, 2).Text("Z");
}

void WriteReport(int signal, const siginfo_t* info) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const UtcFields time = SplitUtc(now.tv_sec);

  Line name;
  Stamp(name.Text("crash-"), time, true).Text(".txt").NulTerminate();
  // O_EXCL keeps an existing report from being overwritten; when the name is taken by a crash in
  // the same second, the process id is added to it.
  int fd = openat(gState.dirFd, name.Data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    Line unique;
    Stamp(unique.Text("crash-"), time, true).Text("-").Number(static_cast<std::uint64_t>(getpid()));
    unique.Text(".txt").NulTerminate();
    fd = openat(gState.dirFd, unique.Data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return;

  const char* signalName = "unknown signal";
  for (const FatalSignal& s : kFatalSignals) {
    if (s.number == signal) signalName = s.name;
  }
  WriteAll(fd, Line().Text("Bus Route crash report\n"));
  WriteAll(fd, Line().Text("signal: ").Text(signalName).Text(" (").Number(signal).Text(")\n"));
  // SIGABRT is left out because si_addr carries a fault address only for the other four.
  if (info && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL)) {
    WriteAll(
        fd,
        Line().Text("address: 0x").Number(reinterpret_cast<std::uintptr_t>(info->si_addr), 16).Text("\n"));
  }
  Line timeLine;
  Stamp(timeLine.Text("time: "), time, false).Text("\n");
  WriteAll(fd, timeLine);
  WriteAll(fd, Line().Text("pid: ").Number(static_cast<std::uint64_t>(getpid())).Text("\n"));
  WriteAll(fd, Line().Text("backtrace:\n"));
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // Writes straight to the descriptor; backtrace_symbols would allocate, and the heap may be what
  // broke.
  backtrace_symbols_fd(frames, count, fd);
  fsync(fd);
  close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  // The exchange also stops a fault inside WriteReport from starting a second report.
  if (!gState.reporting.exchange(true) && gState.dirFd >= 0) WriteReport(signal, info);
  errno = savedErrno;
  // SA_RESETHAND already restored the default action; raising again makes the process die by this
  // signal (at once, or as soon as the handler returns, depending on the signal mask). A fault
  // re-executes the faulting instruction on return and dies the same way.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

bool IsReportName(const std::string& name) {
  // The prefix and suffix take 10 characters, so "crash-.txt" is refused: something must stand
  // between them.
  return name.size() > 10 && name.starts_with("crash-") && name.ends_with(".txt");
}

}  // namespace

DesktopCrashReporter::~DesktopCrashReporter() {
  Uninstall();
}

bool DesktopCrashReporter::Install(const std::filesystem::path& dataDir) {
  if (installed_) return true;
  DesktopCrashReporter* expected = nullptr;
  // Claimed before gState is touched; the failure path below must release it, or no reporter could
  // install again.
  if (!gOwner.compare_exchange_strong(expected, this)) {
    engine::DebugLog::Write("Crash reporter for " + dataDir.string() +
                            " not installed: another one is active");
    return false;
  }
  const int dirFd = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    engine::DebugLog::Write("Crash reporter: data directory " + dataDir.string() + " cannot be opened (" +
                            std::strerror(errno) + "); crashes will not be reported");
    gOwner = nullptr;
    return false;
  }

  // Reports already there were left by earlier runs.
  pending_.clear();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsReportName(it->path().filename().string())) pending_.push_back(it->path());
  }
  // The stamp's fixed width makes name order follow time to the second, which puts the oldest
  // first.
  std::sort(pending_.begin(), pending_.end());

  // backtrace() loads its unwinder on first use, which is not safe inside a handler: use it once now.
  void* warmUp[1];
  backtrace(warmUp, 1);

  stack_t current{};
  // Ours is set only when the thread has no alternate stack yet; ownAltStack tells Uninstall
  // whether there is one to turn off.
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t ours{};
    ours.ss_sp = gAltStack;
    ours.ss_size = sizeof gAltStack;
    gState.ownAltStack = sigaltstack(&ours, nullptr) == 0;
  }
  // Set before the sigaction loop, since a handler may run as soon as its signal is registered.
  gState.dirFd = dirFd;
  gState.reporting = false;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i].number, &action, &gState.previous[i]);
  installed_ = true;
  return true;
}

void DesktopCrashReporter::Uninstall() {
  // Keeps a reporter that never installed from removing another's handlers when it is destroyed.
  if (!installed_) return;
  // Handlers go back first, so a new signal no longer reaches ours once the stack and descriptor
  // are gone. gOwner is released last, when gState is free for another reporter.
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i].number, &gState.previous[i], nullptr);
  if (gState.ownAltStack) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    gState.ownAltStack = false;
  }
  close(gState.dirFd);
  gState.dirFd = -1;
  installed_ = false;
  gOwner = nullptr;
}

}  // namespace platform
