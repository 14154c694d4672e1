#pragma once

namespace app {

/// Turns the bus's speed and engine state into the engine loop's pitch and volume, easing toward
/// the target so gear changes and key presses do not jump.
class EngineTone {
 public:
  /// Advances by dt seconds toward the tone for speedKmh (sign ignored) with the engine on or off.
  void Step(float dt, float speedKmh, bool engineOn);

  float Pitch() const { return pitch_; }    ///< playback speed of the engine loop, 0.5 .. 2.2
  float Volume() const { return volume_; }  ///< 0 .. 0.7

  /// The values Step eases toward.
  static float TargetPitch(float speedKmh, bool engineOn);
  static float TargetVolume(float speedKmh, bool engineOn);

  static constexpr float kTopSpeedKmh = 100.0f;  ///< speed at which pitch and volume stop rising
  static constexpr float kEaseRate = 4.0f;       ///< per second; 1/e of the gap left after 0.25 s

 private:
  float pitch_ = 0.5f;
  float volume_ = 0.0f;
};

}  // namespace app
