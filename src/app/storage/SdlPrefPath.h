#pragma once

#include <filesystem>

namespace app {

/// The device's folder for the game's files, from SDL_GetPrefPath(kOrganisation, kApplication):
/// on Linux $XDG_DATA_HOME/BusRouteGames/BusRoute/ (or ~/.local/share/BusRouteGames/BusRoute/), on
/// Windows %APPDATA%\BusRouteGames\BusRoute\, on Android the app's internal files directory. SDL
/// creates the folder. An empty path (and one debug log line) when SDL cannot give one.
struct SdlPrefPath {
  static constexpr const char* kOrganisation = "BusRouteGames";
  static constexpr const char* kApplication = "BusRoute";

  static std::filesystem::path Get();
};

}  // namespace app
