#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// Keeps the navigation arrow floating over the player's bus (the active object tagged "Player"),
/// bobbing gently. The stop sequencer turns it towards the next stop; this keeps only that turn
/// about the vertical and then raises the nose by a fixed tilt, which turns the arrow's top towards
/// the chase camera behind it, so that the camera sees the arrow's shape rather than its edge. Runs after the
/// frame updates, so the sequencer's turn of the same frame is kept. Without a bus in the scene the arrow
/// stays where it is. The arrow's shape is shown only while the chase camera is: the stop camera
/// looks at the bus from the kerb, where an arrow overhead would only be in the way.
class NavigationArrowHover : public engine::Component {
 public:
  /// Height of the arrow above the bus's origin (its wheels' ground), metres (default 4.6).
  float height = 4.6f;
  /// Up-and-down travel of the bob, metres (default 0.15), and its period, seconds (default 1.6).
  float bobAmplitude = 0.15f;
  float bobPeriod = 1.6f;
  /// Nose-up tilt, degrees (default 30).
  float tilt = 30.0f;
  /// The drawn arrow (a child) and the chase camera whose view it belongs to; null: always shown.
  engine::SceneObject* shape = nullptr;
  engine::SceneObject* chaseCamera = nullptr;

 protected:
  void OnLateFrame() override;

 private:
  engine::SceneObject* bus_ = nullptr;
};
