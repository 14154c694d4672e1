#pragma once

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The desktop preference store: one SQLite table in one file (by default
/// <data dir>/preferences.db, see DataDirectory).
///
/// Durability: the file runs in WAL mode with synchronous=FULL, so each write is its own transaction
/// whose log record is fsync'ed before the write returns: a value reported written survives a killed
/// process or a power cut. WAL needs one fsync per write (a rollback journal needs several), which
/// keeps writes cheap. SQLite writes the companions <file>-wal and <file>-shm next to the file.
///
/// Opening never fails. A file that is not a readable store (not SQLite, another program's schema,
/// corrupt, unreadable) is renamed to <file>.corrupt-<UTC stamp> together with its companions,
/// never overwritten or deleted, and the store starts empty; OpenMessage() then names both paths
/// (the same line goes to engine::DebugLog). When no file can be used at all (for instance the
/// directory is missing or read-only) the store keeps values in memory for this run only and
/// OpenMessage() says so.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::filesystem::path file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int ReadInt(const std::string& key) override;
  void WriteInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) override;
  void WriteText(const std::string& key, const std::string& value) override;
  std::string ReadText(const std::string& key) override;

  /// What went wrong while opening, for the app to print; "" when the file opened cleanly.
  const std::string& OpenMessage() const { return openMessage_; }
  /// Where an unreadable file was moved; empty when nothing was moved.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
  /// False when values live in memory only, because no file could be used.
  bool IsPersistent() const { return persistent_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  enum class Probe {
    kUsable,     ///< our schema, or an empty database ready for it
    kNotAStore,  ///< not SQLite, corrupt, another schema or unreadable: move it aside
    kBusy,       ///< held by another process: leave it alone
  };

  bool OpenConnection(const std::string& target, std::string* error);
  Probe ProbeFile(std::string* reason);
  bool Configure(bool onDisk, std::string* error);
  bool Exec(const char* sql, std::string* error);
  bool MoveAside(const std::string& reason);
  bool MoveOrphanLogs();
  void FallBackToMemory(const std::string& why);
  void CloseConnection();
  void Report(const std::string& line);
  void WriteValue(const std::string& key, const int* intValue, const std::string* textValue);
  /// Steps the cached read statement for key; true when a row was found (then read_ holds it).
  bool StepRead(const std::string& key);
  void LogFailure(const std::string& what);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  std::string openMessage_;
  bool persistent_ = true;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
};

}  // namespace platform
