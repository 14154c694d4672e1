#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// One asset read whole, or why it could not be.
struct AssetBytes {
  /// The asset's bytes when ok().
  std::string bytes;
  /// The place it was read from (for messages), e.g. "/opt/busroute/assets/menu.json".
  std::string where;
  /// Empty when the read worked; else what went wrong ("No such file or directory").
  std::string problem;

  bool ok() const { return problem.empty(); }
  /// "<where>: cannot be read (<problem>)", the line every loader reports for a missing asset.
  std::string Error() const { return where + ": cannot be read (" + problem + ")"; }
};

/// Where the game's data files (level files, catalogues, fonts) come from. On a phone they live
/// inside the app's package, which ordinary file streams cannot open, so every loader reads through
/// this interface; the front end provides its implementation through the engine
/// (Engine::Provide<AssetSource>), and code without one uses plain files.
///
/// Names are '/'-separated paths relative to the asset root ("levels/within_city.json"). An
/// absolute name is a file outside the assets (a test's or a tool's own level file) and is opened
/// as it stands. Read may be called from a scene loader's worker thread.
class AssetSource {
 public:
  /// The largest asset read whole (64 MiB); a bigger one is refused rather than filling memory.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  virtual ~AssetSource() = default;
  /// Reads the whole asset called name. Never throws.
  virtual AssetBytes Read(std::string_view name) const = 0;

  /// root / name, or name itself when it is absolute or root is empty.
  static std::string Join(const std::filesystem::path& root, std::string_view name);
};

/// Plain files under a root directory: tests and tools that run without the front end.
class FileAssetSource : public AssetSource {
 public:
  /// root() is asked at every read, so a root that follows the environment stays current.
  explicit FileAssetSource(std::function<std::filesystem::path()> root) : root_(std::move(root)) {}
  explicit FileAssetSource(std::filesystem::path root) : root_([root = std::move(root)] { return root; }) {}

  AssetBytes Read(std::string_view name) const override;

 private:
  std::function<std::filesystem::path()> root_;
};

}  // namespace engine
