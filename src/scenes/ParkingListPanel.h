#pragma once

namespace engine {
class SceneObject;
}
class ParkingLevel;

/// Lays out the parking level list: a full-screen panel (hidden as laid out) titled "FREE RIDE" with
/// the twenty level buttons in four rows of five, each showing its number, with its lock mark as
/// its second child, a "BACK" button that hides the panel, and the loading panel shown when a level
/// is launched. The ParkingLevel on the panel marks the open levels the first time the panel is
/// shown and launches the one clicked. Any scene can hold it: the garage, or the launcher.
class ParkingListPanel {
 public:
  /// Builds "ParkingLevelList" under parent and returns its ParkingLevel.
  static ParkingLevel& Build(engine::SceneObject& parent);
};
