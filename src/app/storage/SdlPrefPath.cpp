/*
 * Asks SDL for the data folder and copies the answer into a path before freeing SDL's string;
 * failure is logged and gives an empty path.
 */
#include "app/storage/SdlPrefPath.h"

#include <SDL.h>

#include <string>

#include "engine/core/DebugLog.h"

namespace app {

std::filesystem::path SdlPrefPath::Get() {
  char* path = SDL_GetPrefPath(kOrganisation, kApplication);
  if (path == nullptr) {
    engine::DebugLog::Write(std::string("SDL gives no preference path (") + SDL_GetError() +
                            "); using the default data directory");
    return {};
  }
  std::filesystem::path out(path);
  SDL_free(path);
  return out;
}

}  // namespace app
