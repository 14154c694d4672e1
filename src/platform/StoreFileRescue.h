#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// What the preference store does on disk with a file it cannot use: the file and its SQLite
/// companions (<file>-wal, -journal, -shm) are renamed out of the way together, never overwritten
/// or deleted, so nothing the player had is lost and the copy can still be opened with its log.
class StoreFileRescue {
 public:
  /// How a file looks before SQLite is let near it.
  enum class Look {
    kAbsentOrEmpty,  ///< nothing stored yet (no file, or zero bytes)
    kMaybeSqlite,    ///< has an SQLite header and at least one page; SQLite judges the rest
    kNotAStore,      ///< cannot be a store: not a regular file, not SQLite, truncated
    kUnreadable,     ///< a file is there but cannot be opened for reading: leave it alone
    kCannotCheck,    ///< the path itself cannot be looked at (a folder on the way may not be
                     ///< entered, a name is too long...): nothing is known, nothing may be moved
  };

  /// Judges file from its type, size and header; *reason says why when the result is kNotAStore,
  /// kUnreadable or kCannotCheck.
  static Look LookAt(const std::filesystem::path& file, std::string* reason);

  /// True when a rollback journal or write-ahead log lies next to file.
  static bool HasLogs(const std::filesystem::path& file);

  /// Renames file (when it exists) and its companions to <file>.<tag>-<UTC stamp>, adding "-2", "-3"
  /// ... until no name in the set is taken. Returns the new path of the file; empty, with *error
  /// set, when something could not be moved. A failure to move the -shm index is ignored: SQLite
  /// rebuilds it.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& tag,
                                         std::string* error);

  /// True when anything (even a dangling link) is at path.
  static bool Exists(const std::filesystem::path& path);
};

}  // namespace platform
