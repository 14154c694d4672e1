#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

/// The desktop analytics sink: appends each event to <data dir>/analytics.jsonl as one JSON object
/// on one line, e.g.
///   {"event":"level_start","params":{"level_index":12},"time":"2024-05-01T12:34:56.789Z"}
/// "params" keeps the order the parameters were sent in; "time" is UTC ISO-8601 with milliseconds.
/// A parameter name sent twice keeps its last value; a NaN or infinite double is written as null.
/// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
///
/// Each line goes to the file in one write() as it is sent (nothing is buffered in the process, so
/// a crash loses no sent event); lines are not fsync'ed, analytics do not need to survive power loss.
/// Earlier lines are kept: the file is only ever appended to. When the file cannot be opened or
/// written, one line naming it goes to engine::DebugLog and events are dropped.
class JournalAnalyticsSink : public AnalyticsSink {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// Opens (creating when missing) <dataDir>/analytics.jsonl. clock gives each event's time; the
  /// default is the system clock.
  explicit JournalAnalyticsSink(const std::filesystem::path& dataDir, Clock clock = {});
  ~JournalAnalyticsSink() override;
  JournalAnalyticsSink(const JournalAnalyticsSink&) = delete;
  JournalAnalyticsSink& operator=(const JournalAnalyticsSink&) = delete;

  void Send(const std::string& eventName, const std::vector<AnalyticsParameter>& params) override;

  const std::filesystem::path& File() const { return file_; }
  /// False when the file could not be opened; every Send then drops its event.
  bool IsOpen() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  std::filesystem::path file_;
  Clock clock_;
  int fd_ = -1;
  bool reportedFailure_ = false;
};

}  // namespace platform
