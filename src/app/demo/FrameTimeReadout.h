#pragma once

#include <array>
#include <string>

namespace app {

/// Rolling frame-time statistics over the last kWindow frames, for the on-screen readout and the
/// --frames summary.
class FrameTimeReadout {
 public:
  /// Records one frame's duration in milliseconds (negative values count as 0).
  void Add(double milliseconds);

  int Count() const { return count_; }  ///< frames in the window (at most kWindow)
  double AverageMs() const;             ///< 0 with no frames
  double WorstMs() const;               ///< longest frame in the window
  /// E.g. "16.7 ms (60 fps), worst 20.1 ms".
  std::string Text() const;

  static constexpr int kWindow = 120;

 private:
  std::array<double, kWindow> samples_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace app
