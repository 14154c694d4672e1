#pragma once

#include <cstdint>

namespace engine {

/// Time as one frame sees it. All game-time values are in seconds.
///
/// Game time advances by the frame time scaled by the time scale; the unscaled values follow the
/// wall clock (or the deterministic driver's fixed step). Comparisons of game time against a due
/// time allow kTimeEpsilon, so a 1-s wait at 60 frames per second ends after exactly 60 frames
/// despite rounding.
class FrameClock {
 public:
  static constexpr double kTimeEpsilon = 1e-7;

  /// Scaled duration of the current frame, seconds.
  float DeltaTime() const { return deltaTime_; }
  /// Unscaled duration of the current frame, seconds.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game time scale; 1 by default, 0.001 while paused.
  float TimeScale() const { return timeScale_; }
  /// Game time since the engine started, seconds (scaled).
  double GameTime() const { return gameTime_; }
  /// Unscaled time since the engine started, seconds.
  double UnscaledTime() const { return unscaledTime_; }
  /// Number of the current frame; the first frame is 1.
  std::uint64_t FrameNumber() const { return frame_; }

  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  /// Starts a new frame of the given unscaled duration (clamped to 0..kMaxFrameTime).
  void BeginFrame(float unscaledSeconds);

  /// Longest frame the engine accepts; a longer hitch is clamped so physics does not spiral.
  static constexpr float kMaxFrameTime = 0.25f;

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double gameTime_ = 0.0;
  double unscaledTime_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
