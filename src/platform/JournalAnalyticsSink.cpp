/*
 * Turns each event into one line of JSON and appends it to a file that the constructor opens and
 * the destructor closes. The descriptor fd_ links the methods: when opening fails it stays
 * negative and Send returns at once. Both kinds of failure share reportedFailure_, so one object
 * logs at most one of them.
 */
#include "platform/JournalAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/DebugLog.h"
#include "platform/UtcTime.h"

namespace platform {

JournalAnalyticsSink::JournalAnalyticsSink(const std::filesystem::path& dataDir, Clock clock)
    : file_(dataDir / kFileName), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
  // O_APPEND makes every write land at the end, even with another writer on the same file.
  fd_ = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::DebugLog::Write("Analytics journal " + file_.string() +
                            " cannot be opened: " + std::strerror(errno) + "; events are not recorded");
    reportedFailure_ = true;
  }
}

JournalAnalyticsSink::~JournalAnalyticsSink() {
  if (fd_ >= 0) close(fd_);
}

void JournalAnalyticsSink::Send(const std::string& eventName, const std::vector<AnalyticsParameter>& params) {
  if (fd_ < 0) return;
  // The ordered type keeps insertion order; plain nlohmann::json would sort the names.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : params) {
    std::visit([&](const auto& value) { fields[p.name] = value; }, p.value);
  }
  nlohmann::ordered_json record;
  record["event"] = eventName;
  record["params"] = std::move(fields);
  record["time"] = FormatIsoUtc(clock_());
  // Replace bad UTF-8 rather than throw: a malformed name must not cost the game anything.
  std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  std::size_t done = 0;
  // write may take only part of the line: if 50 of 80 bytes went out, done is 50 and the next pass
  // sends the last 30.
  while (done < line.size()) {
    const ssize_t n = write(fd_, line.data() + done, line.size() - done);
    // A signal came before any byte was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // fd_ stays open after a failure, so later events are still tried, but without another log
      // line.
      if (!reportedFailure_) {
        engine::DebugLog::Write("Analytics journal " + file_.string() +
                                " cannot be written: " + std::strerror(errno) + "; events are dropped");
        reportedFailure_ = true;
      }
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace platform
