#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The desktop preference store: one SQLite table in one file (by default
/// <data dir>/preferences.db, see DataDirectory).
///
/// Durability: the file runs in WAL mode with synchronous=FULL, so each write, or each Transaction,
/// is one SQLite transaction whose log record is fsync'ed before it returns: a value reported
/// written survives a killed process or a power cut. WAL needs one fsync per commit (a rollback
/// journal needs several), which keeps writes cheap. SQLite writes the companions <file>-wal and
/// <file>-shm next to the file.
///
/// Opening never fails. What happens to a file that cannot be used depends on why:
///  - it is not ours or not sound (not SQLite, another program's database, an unknown store
///    version, a failed integrity check, too short): it is renamed to <file>.corrupt-<UTC stamp>
///    together with its companions, never overwritten or deleted, and the store starts empty in a
///    new file; MovedAsidePath() names the copy;
///  - it cannot be written or opened (a full disk, a file-size limit, a read-only medium or
///    folder, a file or path that may not be read, a lock held by another program, an I/O error):
///    it is left exactly as it is, and the store plays on from a copy in memory of what it holds
///    (empty when even reading fails); IsPersistent() is false and SaveProblem() says why.
/// OpenMessage() says what happened, naming the paths (the same lines go to engine::DebugLog).
///
/// A write or commit that fails later (the disk filled up during play) is logged, counted in
/// UnsavedWrites(), and the store goes on from a copy in memory in the same way: the file keeps the
/// last state that was committed whole, this run's values stay visible, and nothing more is written.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  /// How commits reach the disk. kFull is the game's. kOff never syncs; it exists only so a test
  /// can show that the power-cut check catches a store that does not sync.
  enum class Sync { kFull, kOff };

  explicit SqlitePreferenceStore(std::filesystem::path file, Sync sync = Sync::kFull);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int ReadInt(const std::string& key) override;
  void WriteInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) override;
  void WriteText(const std::string& key, const std::string& value) override;
  std::string ReadText(const std::string& key) override;
  void BeginTransaction() override;
  bool EndTransaction() override;
  int UnsavedWrites() const override { return unsavedWrites_; }
  std::string SaveProblem() const override { return saveProblem_; }

  /// What went wrong while opening, for the app to print; "" when the file opened cleanly.
  const std::string& OpenMessage() const { return openMessage_; }
  /// Where an unusable file was moved; empty when nothing was moved.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
  /// False when values live in memory only (see the class comment).
  bool IsPersistent() const { return mode_ == Mode::kOnDisk; }
  const std::filesystem::path& File() const { return file_; }

 private:
  /// Where the values live.
  enum class Mode {
    kOnDisk,      ///< in the file; every commit is durable when it returns
    kMemoryCopy,  ///< in a copy in memory; the file is no longer touched this run
  };
  /// What opening found in the file.
  enum class Probe {
    kUsable,     ///< our schema, or an empty database ready for it
    kNotAStore,  ///< not SQLite, corrupt, another schema: move it aside
    kCannotUse,  ///< cannot be read or written now (I/O, full, read-only, locked): leave it alone
  };
  /// What the copy in memory starts from.
  enum class CopyFrom {
    kNothing,     ///< the file could not be read at all
    kConnection,  ///< the open connection (a store known to be ours)
    kFile,        ///< the file, opened read-only for the purpose
  };
  struct PendingWrite {
    std::string key;
    bool isInt = true;
    int intValue = 0;
    std::string text;
  };

  void Open();
  bool OpenConnection(const std::string& target, int flags, std::string* error);
  Probe ProbeFile(sqlite3* db, std::string* reason);
  bool Configure(bool onDisk, std::string* error);
  bool Exec(const char* sql, std::string* error);
  bool MoveAside(const std::string& reason);
  bool MoveOrphanLogs();
  /// Leaves the file alone from now on and goes on in memory (see Mode::kMemoryCopy).
  void UseMemoryCopy(const std::string& why, CopyFrom from);
  /// A read-only connection to the file whose contents are ours, or null.
  sqlite3* OpenReadOnlyCopySource();
  /// After a failed write or commit on disk: memory copy of the last commit, then this run's writes.
  /// systemError: errno of the failed call (0 when unknown).
  void FailOnDisk(const std::string& what, int systemError);
  void CloseConnection();
  void Report(const std::string& line);
  void WriteValue(const PendingWrite& write);
  /// Runs the cached write statement; the SQLite result code.
  int StepWrite(const PendingWrite& write);
  /// Steps the cached read statement for key; true when a row was found (then read_ holds it).
  bool StepRead(const std::string& key);
  void LogFailure(const std::string& what);
  /// The reason of the connection's last error in plain words ("No space left on device").
  std::string LastError(int code) const;

  std::filesystem::path file_;
  Sync sync_;
  std::filesystem::path movedAside_;
  std::string openMessage_;
  Mode mode_ = Mode::kOnDisk;
  bool schemaReady_ = false;
  bool opened_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  int depth_ = 0;
  bool transactionKept_ = true;
  std::vector<PendingWrite> pending_;
  int unsavedWrites_ = 0;
  std::string saveProblem_;
};

}  // namespace platform
