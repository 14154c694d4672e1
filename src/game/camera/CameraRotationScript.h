#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// A showcase camera: it circles a target object at a fixed distance and height, always looking at
/// it, turning slowly about the vertical axis (the garage's turntable view, the splash).
///
/// The pitch is taken from the camera's own orientation at its first frame and kept (within
/// yMinLimit..yMaxLimit); the yaw grows by xSpeed × 0.5 degrees per second of game time while
/// selfTurn is set. With selfTurn cleared in the scene the camera waits one second of frames with a
/// target and then starts turning; nothing clears selfTurn again. With no target it neither moves
/// nor counts time. It works in the late frame, after everything else of the frame has moved.
class CameraRotationScript : public engine::Component {
 public:
  /// The object to orbit and look at; null keeps the camera still.
  engine::SceneObject* target = nullptr;
  /// Distance from the target, metres (default 10).
  float distance = 10.0f;
  /// Orbit speed factor: the yaw grows by xSpeed × 0.5 degrees a second (default 250, so 125°/s).
  float xSpeed = 250.0f;
  /// Kept with the other speeds for the scenes; nothing reads it (default 120).
  float ySpeed = 120.0f;
  /// Lowest and highest pitch, degrees (defaults -20 and 80).
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  /// Current yaw and pitch, degrees.
  float x = 0.0f;
  float y = 0.0f;
  /// The camera is turning (default true).
  bool selfTurn = true;
  /// Seconds of frames with a target counted until turning is forced on.
  float selfTurnTime = 0.0f;

  /// Brings angle into -360..360 by one turn at most, then clamps it to min..max.
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;
};
