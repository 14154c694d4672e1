#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Where the game keeps its files (preferences, analytics journal, crash reports).
///
/// Chosen in this order, the first that is set and not empty winning:
///   1. an explicit path (the app's --data-dir flag);
///   2. the environment variable BUSROUTE_DATA_DIR;
///   3. $XDG_DATA_HOME/busroute, when XDG_DATA_HOME is an absolute path;
///   4. $HOME/.local/share/busroute (the home directory from the user database when HOME is unset).
/// Relative paths from 1 and 2 are made absolute against the current directory, so messages name the
/// real place.
class DataDirectory {
 public:
  /// Where Path() came from.
  enum class Source {
    kExplicit,     ///< the path passed in
    kEnvironment,  ///< BUSROUTE_DATA_DIR
    kXdgDataHome,  ///< $XDG_DATA_HOME/busroute
    kHome,         ///< ~/.local/share/busroute
  };

  /// Resolves the directory; an empty explicitPath means none was given. Creates nothing.
  explicit DataDirectory(const std::filesystem::path& explicitPath = {});

  const std::filesystem::path& Path() const { return path_; }
  Source From() const { return source_; }

  /// Creates the directory and its parents when missing. Returns false, with a message naming the
  /// directory and saying what is wrong (cannot be created, cannot be checked, not a directory) in
  /// *message and in engine::DebugLog. Never throws.
  bool Create(std::string* message = nullptr) const;

  /// <dir>/preferences.db, the default preference store file.
  std::filesystem::path PreferencesFile() const { return path_ / "preferences.db"; }

  static constexpr const char* kEnvironmentVariable = "BUSROUTE_DATA_DIR";

 private:
  std::filesystem::path path_;
  Source source_ = Source::kHome;
};

}  // namespace platform
