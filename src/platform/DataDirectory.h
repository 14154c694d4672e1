#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

/// Where the game keeps its files (preferences, analytics journal, crash reports).
///
/// Chosen in this order, the first that is set and not empty winning:
///   1. an explicit path (the app's --data-dir flag);
///   2. the environment variable BUSROUTE_DATA_DIR;
///   3. the device's folder for the app, from the preference-path provider (the front end's
///      SDL_GetPrefPath: on Android the app's internal files directory) — except that when the
///      earlier default (4 or 5) already holds a save (preferences.db) and the preference path holds
///      none, the earlier default is kept, so a player's progress from before stays where it is;
///   4. $XDG_DATA_HOME/busroute, when XDG_DATA_HOME is an absolute path;
///   5. $HOME/.local/share/busroute (the home directory from the user database when HOME is unset).
/// Relative paths from 1 and 2 are made absolute against the current directory, so messages name the
/// real place. Without a provider (tests, tools) or when it gives nothing, 4 and 5 are the default.
class DataDirectory {
 public:
  /// Where Path() came from.
  enum class Source {
    kExplicit,     ///< the path passed in
    kEnvironment,  ///< BUSROUTE_DATA_DIR
    kPrefPath,     ///< the preference-path provider's folder
    kXdgDataHome,  ///< $XDG_DATA_HOME/busroute
    kHome,         ///< ~/.local/share/busroute
  };

  /// The device's folder for the app's files, or an empty path when there is none. May create
  /// that folder (SDL_GetPrefPath does); must not throw.
  using PrefPathProvider = std::function<std::filesystem::path()>;

  /// Resolves the directory; an empty explicitPath means none was given; prefPath may be empty
  /// (no device folder). Creates nothing itself.
  explicit DataDirectory(const std::filesystem::path& explicitPath = {},
                         const PrefPathProvider& prefPath = {});

  const std::filesystem::path& Path() const { return path_; }
  Source From() const { return source_; }
  /// One line for the log when the choice needs explaining (an earlier save kept over the
  /// preference path); empty otherwise.
  const std::string& Note() const { return note_; }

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
  std::string note_;
};

}  // namespace platform
