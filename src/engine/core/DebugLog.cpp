#include "engine/core/DebugLog.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace engine {
namespace {

struct LogState {
  // Held while sinks run, so that a sink is never called from two threads at once and every sink
  // sees the lines in the order they were kept. Recursive: a sink may itself log.
  std::recursive_mutex sinkMutex;
  std::mutex mutex;
  std::deque<DebugLog::Line> lines;
  std::vector<std::pair<int, DebugLog::Sink>> sinks;
  int nextSinkId = 1;
  bool echo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void DebugLog::Write(std::string_view text) {
  Append(Kind::kPlain, text);
}
void DebugLog::WriteError(std::string_view text) {
  Append(Kind::kError, text);
}

void DebugLog::Append(Kind kind, std::string_view text) {
  LogState& s = State();
  Line line{kind, std::string(text)};
  std::vector<Sink> sinks;
  std::lock_guard sinkLock(s.sinkMutex);
  {
    std::lock_guard lock(s.mutex);
    s.lines.push_back(line);
    if (s.lines.size() > kCaptureLimit) s.lines.pop_front();
    if (s.echo) std::fprintf(stderr, "%s%s\n", kind == Kind::kError ? "error: " : "", line.text.c_str());
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Outside the line lock, so a sink may read the log or write to it.
  for (auto& sink : sinks) sink(line);
}

std::vector<DebugLog::Line> DebugLog::Captured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> DebugLog::CapturedTexts() {
  std::vector<std::string> out;
  for (auto& line : Captured()) out.push_back(line.text);
  return out;
}

bool DebugLog::Contains(std::string_view text) {
  return Count(text) > 0;
}

int DebugLog::Count(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(
      std::count_if(s.lines.begin(), s.lines.end(), [&](const Line& l) { return l.text == text; }));
}

void DebugLog::ClearCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void DebugLog::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

int DebugLog::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void DebugLog::RemoveSink(int id) {
  LogState& s = State();
  // Waits for a sink running on another thread, so the sink's owner may go away afterwards.
  std::lock_guard sinkLock(s.sinkMutex);
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
