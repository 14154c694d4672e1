#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

/// The launcher's controller: a button sets its level's carry-over flags, shows the loading panel
/// and loads the level's scene behind the loading bar through SceneLoadSequence, as the level list
/// does. A second press while a scene is loading is ignored.
class LauncherMenu : public engine::Component {
 public:
  /// Shown from the press until the scene replaces the launcher; may be null.
  engine::SceneObject* loadingPanel = nullptr;
  /// Filled 0..1 while the scene prepares; may be null.
  engine::Image* loadingBar = nullptr;

  /// Sets the flags (withinCityLevel > 0: CityLevels::WithinCityLoadLevel; testDriveLevel >= 0:
  /// TestDriveStarter::level; cityLevel > 0: CityLevels::CityLoadedLevel and the career mode, as
  /// the career list does) and starts loading scene. Returns false, doing nothing, when a load is
  /// already under way or the scene is not in the catalogue (one debug log line).
  bool Open(const std::string& scene, int withinCityLevel, int testDriveLevel, int cityLevel = 0);
  bool Loading() const { return loading_; }

 private:
  bool loading_ = false;
};
