#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// Keeps the navigation arrow floating over the player's bus (the active object tagged "Player"),
/// bobbing gently, and turns it so the player reads it at a glance. The stop sequencer turns the
/// arrow towards the next stop; this keeps only that heading about the vertical, eases towards it
/// (a new stop swings the arrow round smoothly instead of snapping), and tilts the flat arrow
/// towards the chase camera so the camera sees its face, whichever way it points. Runs after the
/// frame updates, so the sequencer's turn of the same frame is read. Without a bus in the scene the
/// arrow stays where it is.
///
/// Tilted so, an arrow pointing back towards the camera (a stop behind the bus) has its tip low:
/// the arrow is lifted by as much as its tip drops below its middle, so the tip, which tells the
/// way, stands clear of the bus's roof instead of sinking into it; and it lies flatter (backTilt),
/// so its tail does not stand up high behind the lines of the interface.
///
/// The arrow's shape is shown only while the chase camera is (the stop camera looks at the bus
/// from the kerb, where an arrow overhead would only be in the way), and never while the camera
/// is nearer to it than minCameraDistance, where it would fill the view.
class NavigationArrowHover : public engine::Component {
 public:
  /// Height of the arrow above the bus's origin (its wheels' ground), metres (default 4.6).
  float height = 4.6f;
  /// Up-and-down travel of the bob, metres (default 0.15), and its period, seconds (default 1.6).
  float bobAmplitude = 0.15f;
  float bobPeriod = 1.6f;
  /// Tilt of the arrow's face towards the chase camera, degrees from lying flat (default 60).
  float tilt = 60.0f;
  /// Tilt of an arrow pointing straight back at the camera, degrees (default 60); between ahead
  /// and back it goes over from tilt to this with the cosine of the angle between the arrow and the
  /// way the camera looks. Tilted up, a pointing-back arrow stands its tail up over the bus, where
  /// the lines under the countdown are; a flatter one keeps below them.
  float backTilt = 60.0f;
  /// How fast the heading eases towards the sequencer's: the share of the gap closed per second
  /// follows 1 - exp(-turnRate · dt) (default 5 /s: a half turn takes about half a second).
  float turnRate = 5.0f;
  /// From the arrow's middle (its object's origin) to its tip along its forward axis, metres
  /// (default 0: never lifted).
  float tipReach = 0.0f;
  /// Closer than this to the chase camera the arrow is hidden, metres (default 7).
  float minCameraDistance = 7.0f;
  /// The drawn arrow (a child) and the chase camera whose view it belongs to; null: always shown,
  /// tilted as if seen from behind the bus.
  engine::SceneObject* shape = nullptr;
  engine::SceneObject* chaseCamera = nullptr;

  /// The heading shown now, degrees about the vertical (0 along +z, 90 along +x).
  float ShownHeading() const { return heading_; }

 protected:
  void OnLateFrame() override;

 private:
  engine::SceneObject* bus_ = nullptr;
  float heading_ = 0.0f;
  bool headingSet_ = false;
};
