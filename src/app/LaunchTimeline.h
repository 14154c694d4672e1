#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Where the launch went: the steps from the start of the windowed game to its first playable
/// frame, each with the milliseconds it took, said in one debug-log line (busroute.log) so that a
/// slow start can be read without a profiler.
class LaunchTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  /// Starts the clock at start (default: now).
  explicit LaunchTimeline(Clock::time_point start = Clock::now()) : start_(start), last_(start) {}

  /// Ends a step: what took the time since the previous mark (or the start). Marks after Summary
  /// was first asked for are ignored, so a step counted twice cannot move the figure.
  void Mark(std::string_view what, Clock::time_point now = Clock::now());

  /// "Launch to the first playable frame: 212 ms (window 85, renderer 18, ...)"; each figure in
  /// whole milliseconds, the total from the start to the last mark.
  std::string Summary();

 private:
  struct Step {
    std::string what;
    double ms;
  };
  Clock::time_point start_, last_;
  std::vector<Step> steps_;
  bool closed_ = false;
};

}  // namespace app
