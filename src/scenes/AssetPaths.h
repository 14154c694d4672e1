#pragma once

#include <filesystem>

/// Where the game's data files live: $BUSROUTE_ASSET_DIR when set, else the assets/ folder of the
/// source tree the game was built from.
class AssetPaths {
 public:
  static std::filesystem::path Root();
  static std::filesystem::path File(const std::filesystem::path& relative) { return Root() / relative; }
};
