#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/DebugLog.h"
#include "platform/StoreFileRescue.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the SQLite header ("BUSR"), so another program's database is recognised.
constexpr int kApplicationId = 0x42555352;
constexpr int kSchemaVersion = 1;
// A second process (a tool reading the store) may hold a lock briefly; wait this long, then give up.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;

// One integer result of a single-row query; false on any error.
bool QueryInt(sqlite3* db, const char* sql, long long* out, int* code) {
  sqlite3_stmt* stmt = nullptr;
  *code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (*code == SQLITE_OK) {
    *code = sqlite3_step(stmt);
    if (*code == SQLITE_ROW) {
      *out = sqlite3_column_int64(stmt, 0);
      *code = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return *code == SQLITE_OK;
}

// A file: URI for a read-only look at path; immutable skips locks and logs, for media where even
// the lock index cannot be made.
std::string ReadOnlyUri(const fs::path& path, bool immutable) {
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/-_.~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      static const char* const kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, Sync sync) : file_(std::move(file)), sync_(sync) {
  Open();
  opened_ = true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (depth_ > 0) {
    engine::DebugLog::Write("Preference store " + file_.string() +
                            ": closed inside a transaction; committing it");
    depth_ = 1;
    EndTransaction();
  }
  CloseConnection();
}

void SqlitePreferenceStore::Open() {
  std::string reason;
  switch (StoreFileRescue::LookAt(file_, &reason)) {
    case StoreFileRescue::Look::kCannotCheck:
      UseMemoryCopy("its path cannot be looked at (" + reason + "), so nothing there was read or moved",
                    CopyFrom::kNothing);
      return;
    case StoreFileRescue::Look::kUnreadable:
      UseMemoryCopy("it cannot be opened for reading (" + reason + ")", CopyFrom::kNothing);
      return;
    case StoreFileRescue::Look::kNotAStore:
      if (!MoveAside(reason)) {
        UseMemoryCopy("it is not a usable store and could not be moved aside", CopyFrom::kNothing);
        return;
      }
      break;
    case StoreFileRescue::Look::kAbsentOrEmpty:
      if (!MoveOrphanLogs()) {
        UseMemoryCopy("a leftover log file next to it could not be moved away", CopyFrom::kNothing);
        return;
      }
      break;
    case StoreFileRescue::Look::kMaybeSqlite:
      break;
  }
  Probe probe = Probe::kCannotUse;
  for (int attempt = 0; attempt < 2; ++attempt) {
    probe = OpenConnection(file_.string(), kReadWrite, &reason) ? ProbeFile(db_, &reason) : Probe::kCannotUse;
    if (probe != Probe::kNotAStore) break;
    CloseConnection();
    if (attempt > 0 || !MoveAside(reason)) {
      UseMemoryCopy(attempt > 0 ? reason : "it is not a usable store and could not be moved aside",
                    CopyFrom::kNothing);
      return;
    }
  }
  if (probe == Probe::kCannotUse) {
    CloseConnection();
    UseMemoryCopy(reason, CopyFrom::kFile);
    return;
  }
  if (!Configure(true, &reason)) {
    UseMemoryCopy(reason, CopyFrom::kConnection);
    return;
  }
  // SQLite opens a file it may not write read-only without saying so; such a store saves nothing.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    UseMemoryCopy("the file or its folder is read-only", CopyFrom::kConnection);
  }
}

bool SqlitePreferenceStore::OpenConnection(const std::string& target, int flags, std::string* error) {
  const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) {
    // Closing must not fold the log into a file that may yet be moved aside unchanged; Configure
    // turns the checkpoint back on once the file is known to be ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
  }
  *error = LastError(rc);
  CloseConnection();
  return false;
}

SqlitePreferenceStore::Probe SqlitePreferenceStore::ProbeFile(sqlite3* db, std::string* reason) {
  long long objects = 0;
  long long applicationId = 0;
  long long version = 0;
  int code = SQLITE_OK;
  // The first query reads the header, so it is where "not a database", locks and I/O errors show.
  if (!QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects, &code) ||
      !QueryInt(db, "PRAGMA application_id", &applicationId, &code) ||
      !QueryInt(db, "PRAGMA user_version", &version, &code)) {
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
      *reason = sqlite3_errmsg(db);
      return Probe::kNotAStore;
    }
    *reason = LastError(code);
    return Probe::kCannotUse;
  }
  if (objects == 0 && applicationId == 0) return Probe::kUsable;
  if (applicationId != kApplicationId) {
    *reason = "it is an SQLite database of another program";
    return Probe::kNotAStore;
  }
  if (version != kSchemaVersion) {
    *reason = "unknown store version " + std::to_string(version);
    return Probe::kNotAStore;
  }
  long long columns = 0;
  if (!QueryInt(db,
                "SELECT count(*) FROM pragma_table_info('preferences') WHERE "
                "(name = 'key' AND pk = 1) OR (name = 'value' AND pk = 0)",
                &columns, &code)) {
    *reason = LastError(code);
    return Probe::kCannotUse;
  }
  if (columns != 2) {
    *reason = "the preferences table is missing or has other columns";
    return Probe::kNotAStore;
  }
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  const std::string verdict =
      code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : sqlite3_errmsg(db);
  sqlite3_finalize(check);
  const int primary = code & 0xff;
  if (code != SQLITE_ROW && primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
    *reason = LastError(code);
    return Probe::kCannotUse;
  }
  if (verdict != "ok") {
    *reason = "the file is corrupt: " + verdict;
    return Probe::kNotAStore;
  }
  schemaReady_ = true;
  return Probe::kUsable;
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string* error) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  *error = LastError(rc) + " (while running " + sql + ")";
  return false;
}

bool SqlitePreferenceStore::Configure(bool onDisk, std::string* error) {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (onDisk) {
    // WAL + FULL: every commit fsyncs its log record before returning, which makes each commit
    // durable with a single sync; checkpoints into the main file happen in the background of later
    // writes. NORMAL would be cheaper but can lose the last writes on power loss.
    sqlite3_stmt* mode = nullptr;
    std::string journal;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) {
      journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    }
    sqlite3_finalize(mode);
    if (journal.empty()) {
      *error = LastError(rc);
      return false;
    }
    if (journal != "wal") {
      // Some file systems cannot share memory for WAL; a rollback journal with FULL is still durable.
      engine::DebugLog::Write("Preference store " + file_.string() + ": write-ahead log unavailable, using " +
                              journal + " journal");
    }
    if (!Exec(sync_ == Sync::kFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", error))
      return false;
  }
  // A store already found sound is not written at start, so a run that saves nothing writes nothing.
  if (!onDisk || !schemaReady_) {
    // The value column has no declared type, so integers stay integers and text stays text.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
        "WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
        ";COMMIT;";
    if (!Exec(schema.c_str(), error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  if (sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &read_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db_,
                         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         -1, &write_, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::MoveAside(const std::string& reason) {
  std::string error;
  const fs::path target = StoreFileRescue::MoveAside(file_, "corrupt", &error);
  if (target.empty()) {
    Report("Preference store " + file_.string() + " is not a usable store (" + reason + ") and " + error);
    return false;
  }
  Report("Preference store " + file_.string() + " is not a usable store (" + reason + "); moved it to " +
         target.string() + " and started with empty preferences.");
  movedAside_ = target;
  return true;
}

bool SqlitePreferenceStore::MoveOrphanLogs() {
  // A log without its database would be replayed into (or deleted by) a new, empty store.
  if (!StoreFileRescue::HasLogs(file_)) return true;
  std::string error;
  const fs::path target = StoreFileRescue::MoveAside(file_, "orphan", &error);
  if (target.empty()) {
    Report("Preference store " + file_.string() + " is missing but log files were left next to it, and " +
           error);
    return false;
  }
  Report("Preference store " + file_.string() +
         " is missing but log files were left next to it; moved them to " + target.string() +
         "-wal/-journal");
  return true;
}

sqlite3* SqlitePreferenceStore::OpenReadOnlyCopySource() {
  // A plain read-only look sees the log too; where even that needs files that cannot be made (a
  // full disk, a read-only medium), an immutable look reads the main file as it stands.
  for (bool immutable : {false, true}) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(ReadOnlyUri(file_, immutable).c_str(), &source, kReadOnly, nullptr) == SQLITE_OK) {
      std::string reason;
      if (ProbeFile(source, &reason) == Probe::kUsable) return source;
    }
    sqlite3_close(source);
  }
  return nullptr;
}

void SqlitePreferenceStore::UseMemoryCopy(const std::string& why, CopyFrom from) {
  // At start the line is also the open message; later it goes to the log, and the app reports the
  // failed write from UnsavedWrites().
  const auto report = [this](const std::string& line) {
    if (opened_) {
      engine::DebugLog::Write(line);
    } else {
      Report(line);
    }
  };
  sqlite3* memory = nullptr;
  const bool haveMemory = sqlite3_open_v2(":memory:", &memory, kReadWrite, nullptr) == SQLITE_OK;
  const auto copyFrom = [memory](sqlite3* source) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    const bool done = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    return done;
  };
  bool copied = false;
  if (haveMemory && from == CopyFrom::kConnection && db_ != nullptr) copied = copyFrom(db_);
  // When the open connection cannot be read from either, a fresh read-only look may still work.
  if (haveMemory && !copied && from != CopyFrom::kNothing && StoreFileRescue::Exists(file_)) {
    if (sqlite3* source = OpenReadOnlyCopySource()) {
      copied = copyFrom(source);
      sqlite3_close(source);
    }
  }
  CloseConnection();
  db_ = memory;
  mode_ = Mode::kMemoryCopy;
  std::string error;
  if (db_ == nullptr || !Configure(false, &error)) {
    engine::DebugLog::Write("Preference store in memory could not be created: " + error);
    CloseConnection();
  }
  saveProblem_ = why;
  const bool hadFile = StoreFileRescue::Exists(file_);
  report("Preference store " + file_.string() + " cannot be used (" + why + "); " +
         (!hadFile ? std::string()
          : copied ? "it was left as it is and its values were copied; "
                   : "it was left as it is but could not be read; ") +
         "preferences are kept in memory for this run only and progress will not be saved.");
}

void SqlitePreferenceStore::FailOnDisk(const std::string& what, int systemError) {
  // SQLite keeps the system's error for some calls only; the errno of the failed call says more.
  const int code = sqlite3_extended_errcode(db_);
  const int primary = code & 0xff;
  const std::string reason = systemError != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
                                 ? std::strerror(systemError)
                                 : LastError(code);
  engine::DebugLog::Write("Preference store " + file_.string() + ": " + what + ": " + reason);
  // The file keeps its last whole commit; this run's later values live on in memory.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  const std::vector<PendingWrite> replay = std::move(pending_);
  pending_.clear();
  UseMemoryCopy(reason, CopyFrom::kConnection);
  for (const PendingWrite& w : replay) StepWrite(w);
  unsavedWrites_ += static_cast<int>(replay.size());
}

void SqlitePreferenceStore::Report(const std::string& line) {
  engine::DebugLog::Write(line);
  if (!openMessage_.empty()) openMessage_ += "\n";
  openMessage_ += line;
}

void SqlitePreferenceStore::CloseConnection() {
  sqlite3_finalize(read_);
  sqlite3_finalize(write_);
  read_ = nullptr;
  write_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqlitePreferenceStore::LastError(int code) const {
  // For I/O errors the system's words ("File too large", "Read-only file system") say more than
  // SQLite's; SQLite keeps them only for those codes.
  const int primary = code & 0xff;
  if (db_ != nullptr && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
    if (const int systemError = sqlite3_system_errno(db_); systemError != 0)
      return std::strerror(systemError);
  }
  return sqlite3_errstr(code);
}

void SqlitePreferenceStore::LogFailure(const std::string& what) {
  engine::DebugLog::Write("Preference store " + file_.string() + ": " + what + ": " +
                          (db_ ? sqlite3_errmsg(db_) : "store not open"));
}

bool SqlitePreferenceStore::StepRead(const std::string& key) {
  if (!read_) {
    LogFailure("could not read key \"" + key + "\"");
    return false;
  }
  sqlite3_reset(read_);
  sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(read_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) LogFailure("could not read key \"" + key + "\"");
  return false;
}

int SqlitePreferenceStore::ReadInt(const std::string& key) {
  int result = 0;
  if (StepRead(key) && sqlite3_column_type(read_, 0) == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(read_, 0);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      result = static_cast<int>(value);
    } else {
      engine::DebugLog::Write("Preference store " + file_.string() + ": key \"" + key + "\" holds " +
                              std::to_string(value) + ", outside the 32-bit range; read as 0");
    }
  }
  if (read_) sqlite3_reset(read_);
  return result;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  const bool found = StepRead(key);
  if (read_) sqlite3_reset(read_);
  return found;
}

std::string SqlitePreferenceStore::ReadText(const std::string& key) {
  std::string result;
  if (StepRead(key) && sqlite3_column_type(read_, 0) == SQLITE_TEXT) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(read_, 0));
    result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(read_, 0)));
  }
  if (read_) sqlite3_reset(read_);
  return result;
}

void SqlitePreferenceStore::WriteInt(const std::string& key, int value) {
  WriteValue({key, true, value, {}});
}

void SqlitePreferenceStore::WriteText(const std::string& key, const std::string& value) {
  WriteValue({key, false, 0, value});
}

int SqlitePreferenceStore::StepWrite(const PendingWrite& w) {
  if (!write_) return SQLITE_MISUSE;
  sqlite3_reset(write_);
  sqlite3_bind_text(write_, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
  if (w.isInt) {
    sqlite3_bind_int64(write_, 2, w.intValue);
  } else {
    sqlite3_bind_text(write_, 2, w.text.data(), static_cast<int>(w.text.size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(write_);
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
  return rc;
}

void SqlitePreferenceStore::WriteValue(const PendingWrite& w) {
  if (mode_ == Mode::kMemoryCopy) {
    if (StepWrite(w) != SQLITE_DONE) LogFailure("could not write key \"" + w.key + "\" in memory");
    ++unsavedWrites_;
    if (depth_ > 0) transactionKept_ = false;
    return;
  }
  if (depth_ > 0) pending_.push_back(w);
  errno = 0;
  if (StepWrite(w) == SQLITE_DONE) return;
  const int systemError = errno;
  if (depth_ == 0) pending_.push_back(w);
  FailOnDisk("could not write key \"" + w.key + "\"", systemError);
  transactionKept_ = false;
}

void SqlitePreferenceStore::BeginTransaction() {
  if (depth_++ > 0) return;
  transactionKept_ = mode_ == Mode::kOnDisk;
  pending_.clear();
  errno = 0;
  if (mode_ == Mode::kOnDisk &&
      sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    FailOnDisk("could not begin a transaction", errno);
    transactionKept_ = false;
  }
}

bool SqlitePreferenceStore::EndTransaction() {
  if (depth_ == 0) {
    engine::DebugLog::Write("Preference store " + file_.string() + ": a transaction was ended twice");
    return false;
  }
  if (--depth_ > 0) return transactionKept_;
  if (mode_ == Mode::kOnDisk) {
    errno = 0;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      FailOnDisk("could not commit " + std::to_string(pending_.size()) + " writes", errno);
      transactionKept_ = false;
    }
  }
  pending_.clear();
  return transactionKept_;
}

}  // namespace platform
