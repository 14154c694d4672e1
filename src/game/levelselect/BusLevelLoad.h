#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

/// The level controller of the parking scene "Free Ride": activates the parking level chosen in
/// the list (ParkingLevel::loadedlevel, from 1), advances the stored "Level1" when that level is
/// won, and runs the complete panel's "next" button, which goes straight on to the next parking
/// level (the main menu after the last).
///
/// The scene lays its twenty level groups out in `levels` (entry i for level i + 1); the
/// controller must be created before the bus's controllers, which read the active level's data.
class BusLevelLoad : public engine::Component {
 public:
  BusLevelLoad();

  /// The controller of the running "Free Ride" scene; set when the scene starts.
  static inline BusLevelLoad* instance = nullptr;
  /// The level groups, entry i for level i + 1.
  std::vector<engine::SceneObject*> levels;
  /// The loading panel shown by the "next" button, and its bar (fill 0..1), emptied at the start.
  engine::SceneObject* loadingpanel = nullptr;
  engine::Image* loadingBar = nullptr;

  /// Levels in the branch; "next" after the last leads to the main menu.
  static constexpr int kLevelCount = 20;
  /// Seconds between the "next" button and the load.
  static constexpr double kNextDelay = 3.0;

  /// Logs "ParkingLevel.loadedlevel N", shows the group of level N and hides every other one. A
  /// number with no group writes one more debug log line and leaves every group hidden.
  void LoadLevel();
  /// The level just won is stored as the newest won one when it was the first not yet won.
  void UnlockLevel();
  /// The "next" button: loading panel, Next 3 s later, an interstitial.
  void OnNext();
  /// "MainMenu" after level 20; otherwise the next level is chosen and "Free Ride" reloaded.
  void Next();
  /// The scene-load sequence driving loadingBar.
  void LevelLoad(const std::string& sceneName);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
