#pragma once

namespace engine {
class SceneObject;
}
class ParkingLevel;

/// Lays out the parking level list: a full-screen panel (hidden as laid out) titled "FREE RIDE" with
/// the window of level buttons (AddLevelWindow), a "BACK" button that hides the panel, and the
/// loading panel shown when a level is launched. The ParkingLevel on the panel marks the open
/// levels the first time the panel is shown and launches the one clicked. The launcher holds it;
/// the garage lays out a list of its own around the same window.
class ParkingListPanel {
 public:
  /// Builds "ParkingLevelList" under parent and returns its ParkingLevel.
  static ParkingLevel& Build(engine::SceneObject& parent);
  /// The framed window "ParkingLevelWindow" (900 x 520 reference pixels, centred 30 px below the
  /// middle of parent) titled "PARKING LEVELS", in the bus-stop lists' look: the twenty buttons
  /// "ParkingLevel1".."ParkingLevel20" in four rows of five, each showing its number and, as its
  /// second child, its lock mark; a press starts the level through list, which is given the
  /// buttons. Returns the window's body.
  static engine::SceneObject& AddLevelWindow(engine::SceneObject& parent, ParkingLevel& list);
};
