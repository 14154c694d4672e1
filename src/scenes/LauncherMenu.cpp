/*
 * Turns a launcher button press into a scene load, carrying the chosen level over in static fields
 * that outlive the launcher scene.
 */
#include "scenes/LauncherMenu.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/levelselect/CityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/state/SceneLoadSequence.h"
#include "scenes/TestDriveStarter.h"

bool LauncherMenu::Open(const std::string& scene, int withinCityLevel, int testDriveLevel, int cityLevel) {
  if (loading_) return false;
  // Checked before loading_ and the flags are touched, so a refused scene changes nothing and the
  // other buttons still work.
  if (GetEngine().Catalogue().Find(scene) == nullptr) {
    engine::DebugLog::Write("LauncherMenu: the scene \"" + scene + "\" is not built into this version");
    return false;
  }
  loading_ = true;
  if (withinCityLevel > 0) CityLevels::WithinCityLoadLevel = withinCityLevel;
  // Compared with >= 0 because 0 is a real test-drive level; a skipped flag keeps its earlier
  // value.
  if (testDriveLevel >= 0) TestDriveStarter::level = testDriveLevel;
  if (cityLevel > 0) {
    CityLevels::CityLoadedLevel = cityLevel;
    MenuManager::modeName = "CareerRide";
  }
  if (loadingBar != nullptr) loadingBar->SetFillAmount(0.0f);
  if (loadingPanel != nullptr) loadingPanel->SetActive(true);
  StartSequence(SceneLoadSequence::Run(GetEngine(), scene, loadingBar));
  return true;
}
