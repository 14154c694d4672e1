/*
 * Stores frame durations in a ring that overwrites its oldest entry once full, and recomputes the
 * average, the worst and the display text from it on request.
 */
#include "app/demo/FrameTimeReadout.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameTimeReadout::Add(double milliseconds) {
  samples_[static_cast<std::size_t>(next_)] = std::max(milliseconds, 0.0);
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

double FrameTimeReadout::AverageMs() const {
  if (count_ == 0) return 0.0;
  double sum = 0.0;
  // Slots fill from 0 upwards, so the first count_ entries are valid both before and after the
  // ring wraps.
  for (int i = 0; i < count_; ++i) sum += samples_[static_cast<std::size_t>(i)];
  return sum / count_;
}

double FrameTimeReadout::WorstMs() const {
  double worst = 0.0;
  for (int i = 0; i < count_; ++i) worst = std::max(worst, samples_[static_cast<std::size_t>(i)]);
  return worst;
}

std::string FrameTimeReadout::Text() const {
  const double avg = AverageMs();
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps), worst %.1f ms", avg,
                avg > 0.0 ? 1000.0 / avg : 0.0, WorstMs());
  return buffer;
}

}  // namespace app
