#pragma once

#include <filesystem>
#include <string>

namespace engine {
class AssetSource;
class Engine;
}  // namespace engine

/// Where the game's data files (level files, catalogues, ad configuration) come from. The one rule,
/// used by every scene builder, loader and command-line check: the directory named by the
/// environment variable BUSROUTE_ASSET_DIR when it is set and not empty (a relative path is taken
/// from the current directory), else the assets/ folder of the source tree the game was built from.
///
/// Files are read through an engine::AssetSource: the one the front end provides to the engine
/// (SDL's file streams, which also read from inside an Android package), else Files().
class AssetPaths {
 public:
  static constexpr const char* kEnvironmentVariable = "BUSROUTE_ASSET_DIR";

  static std::filesystem::path Root();
  /// Root() / relative, e.g. File("levels/within_city.json").
  static std::filesystem::path File(const std::filesystem::path& relative) { return Root() / relative; }

  /// Plain files under Root() (asked at every read): for tests and tools without a front end.
  static const engine::AssetSource& Files();
  /// The source provided to engine, else Files().
  static const engine::AssetSource& Source(const engine::Engine& engine);

  /// Number of entries of the "levels" list of a level file (a name relative to the asset root);
  /// 0 when the file cannot be read or has no such list, with *why (when given) naming the file
  /// and the fault.
  static int LevelCount(const engine::AssetSource& assets, const std::string& name,
                        std::string* why = nullptr);
  /// The same, read from Files().
  static int LevelCount(const std::filesystem::path& relative, std::string* why = nullptr);
};
