#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's plain debug log. Game code writes plain lines (no levels); one error kind exists for
/// the analytics start-up. Lines are kept in memory so tests can read them, echoed to stderr when
/// asked, and handed to any number of sinks (the desktop build adds a log file).
///
/// Thread-safe: the analytics dependency check may log from another thread. Sinks are called one
/// line at a time, never from two threads at once, in the order the lines were kept, so a sink
/// needs no lock of its own; after RemoveSink returns the sink is not running and is never called
/// again.
class DebugLog {
 public:
  enum class Kind {
    kPlain,  ///< an ordinary line
    kError,  ///< the one error kind
  };
  struct Line {
    Kind kind = Kind::kPlain;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  /// Appends a plain line.
  static void Write(std::string_view text);
  /// Appends an error line.
  static void WriteError(std::string_view text);

  /// A copy of every line kept since the last ClearCaptured (at most kCaptureLimit, oldest dropped).
  static std::vector<Line> Captured();
  /// Only the texts of Captured().
  static std::vector<std::string> CapturedTexts();
  /// True when some kept line equals text exactly.
  static bool Contains(std::string_view text);
  /// Number of kept lines equal to text.
  static int Count(std::string_view text);
  static void ClearCaptured();

  /// Echo every line to stderr (default off).
  static void SetEcho(bool echo);

  /// Registers a sink; returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static constexpr std::size_t kCaptureLimit = 20000;

 private:
  static void Append(Kind kind, std::string_view text);
};

}  // namespace engine
