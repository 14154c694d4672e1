#pragma once

#include "engine/core/Component.h"

/// Spins its object about its own forward (z) axis by a fixed step every frame: signs, wheels,
/// the garage's turntable.
///
/// The step is rotSpeed × the fixed physics step (0.02 s) per frame, not per second, so the turn
/// rate follows the frame rate: 0.2 degrees a frame with the default speed.
class SimpleRotation : public engine::Component {
 public:
  /// True turns the z angle up, false down (default true).
  bool antiClockWise = true;
  /// Degrees per frame per second of physics step (default 10).
  float rotSpeed = 10.0f;

 protected:
  void OnFrame() override;
};
