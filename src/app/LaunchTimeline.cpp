/*
 * Cuts the launch into back-to-back intervals, one per mark, and joins them into a single line of
 * text.
 */
#include "app/LaunchTimeline.h"

#include <cmath>

namespace app {

void LaunchTimeline::Mark(std::string_view what, Clock::time_point now) {
  if (closed_) return;
  steps_.push_back({std::string(what), std::chrono::duration<double, std::milli>(now - last_).count()});
  last_ = now;
}

std::string LaunchTimeline::Summary() {
  closed_ = true;
  // Total and steps are rounded separately, so they need not add up: two steps of 1.4 ms read 1
  // and 1 under a total of 3.
  const auto whole = [](double ms) { return std::to_string(std::lround(ms)); };
  std::string out = "Launch to the first playable frame: " +
                    whole(std::chrono::duration<double, std::milli>(last_ - start_).count()) + " ms (";
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    out += (i > 0 ? ", " : "") + steps_[i].what + " " + whole(steps_[i].ms);
  }
  return out + ")";
}

}  // namespace app
