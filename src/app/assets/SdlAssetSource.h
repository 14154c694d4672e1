#pragma once

#include <filesystem>
#include <functional>

#include "engine/assets/AssetSource.h"

namespace app {

/// The game's assets read through SDL's file streams (SDL_RWFromFile), which on Android read
/// from inside the app's package (a relative name) as well as from the file system (an absolute
/// one). On the desktop names are taken from the asset directory (AssetPaths::Root(), which
/// follows BUSROUTE_ASSET_DIR); on Android from the package's assets/ folder.
class SdlAssetSource : public engine::AssetSource {
 public:
  /// root() is asked at every read; an empty root means names go to SDL as they stand.
  explicit SdlAssetSource(std::function<std::filesystem::path()> root) : root_(std::move(root)) {}
  /// The game's own, one for the process: AssetPaths::Root() on the desktop, the package's
  /// assets on Android.
  static SdlAssetSource& Game();

  engine::AssetBytes Read(std::string_view name) const override;

 private:
  std::function<std::filesystem::path()> root_;
};

}  // namespace app
