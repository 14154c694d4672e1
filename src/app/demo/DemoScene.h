#pragma once

#include "app/input/InputState.h"
#include "app/render/RenderFrame.h"

namespace app {

/// The hard-coded street shown by `busroute --render-demo`: ground, road, buildings, trees, a
/// drivable bus-shaped box and a HUD with countdown, cash, mood bar and pause button. It exists to
/// see the renderer, input and audio working before the real scenes are drawn.
class DemoScene {
 public:
  /// Texture ids from the renderer; -1 draws that surface untextured.
  struct Textures {
    int busPaint = -1;
    int road = -1;
    int grass = -1;
  };
  /// Where the HUD's checked texts are in the last built frame's ui list.
  struct Layout {
    int countdownIndex = -1;
    int cashIndex = -1;
  };

  explicit DemoScene(Textures textures) : textures_(textures) {}

  /// Advances dt seconds of demo time with the player's input (ignored while paused).
  void Step(float dt, const InputState& input);
  /// Fills frame with the 3D street and the HUD (frame is cleared first).
  Layout Build(RenderFrame& frame) const;

  bool Paused() const { return paused_; }
  void TogglePause() { paused_ = !paused_; }
  bool EngineOn() const { return engineOn_; }
  float SpeedKmh() const { return speed_ * 3.6f; }
  float CountdownSeconds() const { return countdown_; }

  static constexpr int kPauseButton = 1;  ///< clickable id of the pause button
  static constexpr float kStartCountdown = 150.0f;

 private:
  void AddStreet(RenderFrame& frame) const;
  void AddBus(RenderFrame& frame) const;
  Layout AddHud(RenderFrame& frame) const;
  void Reset();

  Textures textures_;
  float busX_ = 0.0f, busZ_ = 0.0f;
  float heading_ = 0.0f;  ///< degrees, counter-clockwise from above; 0 faces -Z
  float speed_ = 0.0f;    ///< metres per second along the heading; negative in reverse
  float countdown_ = kStartCountdown;
  int cash_ = 1250;
  bool engineOn_ = true;
  bool reverse_ = false;
  bool paused_ = false;
};

}  // namespace app
