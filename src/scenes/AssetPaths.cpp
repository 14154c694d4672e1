#include "scenes/AssetPaths.h"

#include <cstdlib>

std::filesystem::path AssetPaths::Root() {
  if (const char* env = std::getenv("BUSROUTE_ASSET_DIR"); env != nullptr && *env != '\0') return env;
  return BUSROUTE_ASSET_DIR;
}
