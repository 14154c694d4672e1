#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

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

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {
  std::string reason;
  const StoreFileRescue::Look look = StoreFileRescue::LookAt(file_, &reason);
  if (look == StoreFileRescue::Look::kAbsentOrEmpty && !MoveOrphanLogs()) {
    FallBackToMemory("a leftover log file next to it could not be moved away");
    return;
  }
  Probe probe = Probe::kNotAStore;
  if (look != StoreFileRescue::Look::kNotAStore) {
    if (OpenConnection(file_.string(), &reason)) {
      probe = ProbeFile(&reason);
    } else if (!StoreFileRescue::Exists(file_)) {
      FallBackToMemory(reason);
      return;
    }
  }
  if (probe == Probe::kBusy) {
    FallBackToMemory(reason);
    return;
  }
  if (probe == Probe::kNotAStore) {
    CloseConnection();
    if (!MoveAside(reason)) {
      FallBackToMemory("it could not be moved aside");
      return;
    }
    if (!OpenConnection(file_.string(), &reason) || ProbeFile(&reason) != Probe::kUsable) {
      FallBackToMemory(reason);
      return;
    }
  }
  if (!Configure(true, &reason)) FallBackToMemory(reason);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  CloseConnection();
}

bool SqlitePreferenceStore::OpenConnection(const std::string& target, std::string* error) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) {
    // Closing must not fold the log into a file that may yet be moved aside unchanged; Configure
    // turns the checkpoint back on once the file is known to be ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
  }
  *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  CloseConnection();
  return false;
}

SqlitePreferenceStore::Probe SqlitePreferenceStore::ProbeFile(std::string* reason) {
  long long objects = 0;
  long long applicationId = 0;
  long long version = 0;
  int code = SQLITE_OK;
  // The first query reads the header, so it is where "not a database" and locks show up.
  if (!QueryInt(db_, "SELECT count(*) FROM sqlite_master", &objects, &code) ||
      !QueryInt(db_, "PRAGMA application_id", &applicationId, &code) ||
      !QueryInt(db_, "PRAGMA user_version", &version, &code)) {
    *reason = sqlite3_errmsg(db_);
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Probe::kBusy : Probe::kNotAStore;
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
  if (!QueryInt(db_,
                "SELECT count(*) FROM pragma_table_info('preferences') WHERE "
                "(name = 'key' AND pk = 1) OR (name = 'value' AND pk = 0)",
                &columns, &code) ||
      columns != 2) {
    *reason = "the preferences table is missing or has other columns";
    return Probe::kNotAStore;
  }
  sqlite3_stmt* check = nullptr;
  std::string verdict = "no result";
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  } else {
    verdict = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(check);
  if (verdict != "ok") {
    *reason = "the file is corrupt: " + verdict;
    return Probe::kNotAStore;
  }
  return Probe::kUsable;
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string* error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  *error = std::string(sqlite3_errmsg(db_)) + " (while running " + sql + ")";
  return false;
}

bool SqlitePreferenceStore::Configure(bool onDisk, std::string* error) {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (onDisk) {
    // WAL + FULL: every commit fsyncs its log record before returning, which makes each write
    // durable with a single sync; checkpoints into the main file happen in the background of later
    // writes. NORMAL would be cheaper but can lose the last writes on power loss.
    sqlite3_stmt* mode = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
      journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    }
    sqlite3_finalize(mode);
    if (journal.empty()) {
      *error = sqlite3_errmsg(db_);
      return false;
    }
    if (journal != "wal") {
      // Some file systems cannot share memory for WAL; a rollback journal with FULL is still durable.
      engine::DebugLog::Write("Preference store " + file_.string() + ": write-ahead log unavailable, using " +
                              journal + " journal");
    }
    if (!Exec("PRAGMA synchronous=FULL", error)) return false;
  }
  // The value column has no declared type, so integers stay integers and text stays text.
  const std::string schema =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
      "WITHOUT ROWID;"
      "PRAGMA application_id=" +
      std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
  if (!Exec(schema.c_str(), error)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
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
    Report("Preference store " + file_.string() + " could not be read (" + reason + ") and " + error);
    return false;
  }
  Report("Preference store " + file_.string() + " could not be read (" + reason + "); moved it to " +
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

void SqlitePreferenceStore::FallBackToMemory(const std::string& why) {
  CloseConnection();
  persistent_ = false;
  Report("Preference store " + file_.string() + " cannot be used (" + why +
         "); preferences are kept in memory for this run only.");
  std::string error;
  if (!OpenConnection(":memory:", &error) || !Configure(false, &error)) {
    engine::DebugLog::Write("Preference store in memory could not be created: " + error);
    CloseConnection();
  }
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
  WriteValue(key, &value, nullptr);
}

void SqlitePreferenceStore::WriteText(const std::string& key, const std::string& value) {
  WriteValue(key, nullptr, &value);
}

void SqlitePreferenceStore::WriteValue(const std::string& key, const int* intValue,
                                       const std::string* textValue) {
  if (!write_) {
    LogFailure("could not write key \"" + key + "\"");
    return;
  }
  sqlite3_reset(write_);
  sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (intValue) {
    sqlite3_bind_int64(write_, 2, *intValue);
  } else {
    sqlite3_bind_text(write_, 2, textValue->data(), static_cast<int>(textValue->size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(write_) != SQLITE_DONE) LogFailure("could not write key \"" + key + "\"");
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
}

}  // namespace platform
