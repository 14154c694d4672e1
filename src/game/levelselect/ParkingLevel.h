#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// The parking level list: a panel of level buttons (the garage shows it in the free-ride mode).
/// It marks which parking levels are open and launches one. Self-contained: place it on the list's
/// panel object and fill ParkingLvlBtn and LoadingPanel; it needs the engine's preference store.
///
/// Progress is the stored "Level1", the number of parking levels won: levels 1 to "Level1" + 1 are
/// open. A locked button ignores clicks and keeps its lock mark; an open one has its lock mark
/// hidden. A stored value outside 0..number of buttons (a corrupt save) opens nothing and writes
/// one debug log line.
class ParkingLevel : public engine::Component {
 public:
  ParkingLevel();

  /// Number (1 to 20) of the parking level being played; carry-over flag read in "Free Ride";
  /// 0 when the game starts.
  static inline int loadedlevel = 0;
  /// The level buttons, entry i for level i + 1. Each carries an engine::Button, and as its second
  /// child (child index 1) its lock mark.
  std::vector<engine::SceneObject*> ParkingLvlBtn;
  /// Shown when a level is launched.
  engine::SceneObject* LoadingPanel = nullptr;

  /// Parking levels in the branch.
  static constexpr int kLevelCount = 20;

  /// The open-level display from the stored "Level1".
  void LevelButtonCheck();
  /// Launches parking level LevelNo (1 to 20): loads "Free Ride" and shows the loading panel. A
  /// number outside the list writes one debug log line and does nothing. No click sound.
  void StartParkingLevel(int LevelNo);
  /// The scene-load sequence, without a bar.
  void LevelLoad(const std::string& sceneName);

 protected:
  /// The first time the list is active: "LevelParking  " and the stored "Level1" to the debug log,
  /// then LevelButtonCheck.
  void OnCreate() override;

 private:
  int StoredLevel1() const;
};
