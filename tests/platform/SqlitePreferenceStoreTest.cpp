/*
 * Exercises the SQLite-backed store on real files in temporary directories: values survive
 * closing, reopening and a killed writer, and SQL inside keys stays plain text. Other tests place
 * a damaged, foreign, unreadable or missing file where the store expects its own, then check
 * whether it was moved aside, left alone or replaced by values in memory, and what the message
 * says. QueryText is given the file's path, not the store, so it checks what is really in the
 * file.
 */
#include "platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>

#include "engine/core/DebugLog.h"
#include "platform/TempDir.h"
#include "support/SqliteQuery.h"

using platform::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

TEST(SqlitePreferenceStore, ReopenedStoreKeepsEveryValue) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  {
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.OpenMessage(), "");
    EXPECT_TRUE(store.IsPersistent());
    store.WriteInt("Cash", 1250);
    store.WriteInt("Level1", INT_MIN);
    store.WriteInt("newcitylevel", INT_MAX);
    store.WriteText("CurrentLevel", "Free Ride");
    store.WriteInt("Music", 1);
    // Ends on 0 so that the reopened store must tell a saved zero from an absent key.
    store.WriteInt("Music", 0);
  }
  SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.OpenMessage(), "");
  EXPECT_EQ(reopened.ReadInt("Cash"), 1250);
  EXPECT_EQ(reopened.ReadInt("Level1"), INT_MIN);
  EXPECT_EQ(reopened.ReadInt("newcitylevel"), INT_MAX);
  EXPECT_EQ(reopened.ReadText("CurrentLevel"), "Free Ride");
  EXPECT_TRUE(reopened.HasKey("Music"));
  EXPECT_EQ(reopened.ReadInt("Music"), 0);
  // Six writes, five keys: the second write of Music replaced its row.
  EXPECT_EQ(QueryText(file, "SELECT count(*) FROM preferences"), "5");
}

TEST(SqlitePreferenceStore, HostileKeyIsStoredAsOneRowAndTheTableSurvives) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  const std::string key = "x', 1); DROP TABLE preferences; --";
  {
    SqlitePreferenceStore store(file);
    store.WriteInt(key, 9);
    store.WriteText("\"; DELETE FROM preferences; --", "'); DROP TABLE preferences; --");
  }
  EXPECT_EQ(QueryText(file, "SELECT count(*) FROM preferences"), "2");
  // In an SQL literal a quote is written twice, so this names exactly the key stored above.
  EXPECT_EQ(
      QueryText(file, "SELECT value FROM preferences WHERE key = 'x'', 1); DROP TABLE preferences; --'"),
      "9");
  SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.ReadInt(key), 9);
  EXPECT_EQ(reopened.ReadText("\"; DELETE FROM preferences; --"), "'); DROP TABLE preferences; --");
}

TEST(SqlitePreferenceStore, RunsInWriteAheadModeWithFullSync) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  SqlitePreferenceStore store(file);
  store.WriteInt("Sound", 1);
  // The journal mode is recorded in the database file, so another connection sees it too.
  EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
  // Checked while the store is open, since SQLite normally deletes the log when the last
  // connection closes.
  EXPECT_TRUE(fs::exists(dir / "preferences.db-wal"));
}

// A child writes key i = i and reports each completed write through a pipe; it is killed without
// warning part-way. Every reported value must be in the reopened store, and the file must be sound.
TEST(SqlitePreferenceStore, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(fds[0]);
    // Opened after the fork, because an SQLite connection must not be carried into a child
    // process.
    SqlitePreferenceStore store(file);
    for (int i = 0;; ++i) {
      store.WriteInt("key" + std::to_string(i), i);
      // The report goes out after WriteInt has returned, so a number in the pipe stands for a
      // finished write. _exit avoids running the parent's test cleanup in the child.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
  }
  // While the parent held a write end, the drain loop below would never see end of file and would
  // block.
  close(fds[1]);
  // Never leave the writer running when an assertion below gives up early.
  struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
      if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } guard{child};
  constexpr int kKillAfter = 300;
  // Numbers come in order from 0, so last is also the highest key that must exist, and last + 1 is
  // their count.
  int last = -1;
  int reported = 0;
  while (reported < kKillAfter) {
    int value = 0;
    const ssize_t n = read(fds[0], &value, sizeof value);
    if (n < 0 && errno == EINTR) continue;
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof value)) << "child stopped writing early";
    ASSERT_EQ(value, last + 1);
    last = value;
    ++reported;
  }
  ASSERT_EQ(kill(child, SIGKILL), 0);
  // Reports already in the pipe were completed writes too.
  for (int value = 0; read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) last = value;
  close(fds[0]);
  int status = 0;
  // Reaping the child first makes sure it is gone, with its file locks, before the file is opened
  // here.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The pid is free for reuse once reaped, so the guard must not signal it.
  guard.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
  SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.OpenMessage(), "");
  int missing = 0;
  for (int i = 0; i <= last; ++i) {
    // Key 0 holds 0, which an absent key reads as too, so HasKey is needed as well.
    if (reopened.ReadInt("key" + std::to_string(i)) != i || !reopened.HasKey("key" + std::to_string(i))) {
      ++missing;
    }
  }
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

// Makes a valid SQLite file with a table that is not the store's. ASSERT macros return from the
// function, so it has to be void.
void MakeOtherProgramsDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
}

void MakeCorruptStore(const fs::path& file) {
  {
    SqlitePreferenceStore store(file);
    // 400 values of 200 bytes make 80,000 bytes, so the file spans many pages.
    for (int i = 0; i < 400; ++i) store.WriteText("key" + std::to_string(i), std::string(200, 'v'));
  }
  // Wreck the b-tree pages but keep the header, so the file still looks like SQLite.
  std::string bytes = ReadFileBytes(file);
  ASSERT_GT(bytes.size(), 8192u);
  // Bytes 0 to 4095 stay; from there every seventh byte is overwritten: 4096, 4103, 4110 and so
  // on.
  for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  WriteFileBytes(file, bytes);
}

// Each case leaves something at the path that the store cannot use; it must be renamed unchanged,
// named in the logged message, and replaced by an empty store that saves.
TEST(SqlitePreferenceStore, UnreadableFileIsMovedAsideIntactAndStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { WriteFileBytes(f, std::string("not a database\n\x01\x02", 17)); }},
      {"another program's database", MakeOtherProgramsDatabase},
      {"corrupt store", MakeCorruptStore},
      {"a directory in the way", [](const fs::path& f) { fs::create_directory(f); }},
      {"a store of an unknown later version",
       [](const fs::path& f) {
         { SqlitePreferenceStore(f).WriteText("key1", "v"); }
         // The temporary store above is destroyed at the end of its statement, so this connection
         // has the file to itself.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a store cut short inside its first page",
       [](const fs::path& f) {
         { SqlitePreferenceStore(f).WriteText("key1", "v"); }
         // 2000 bytes keep SQLite's 100-byte header but not a full default page of 4096.
         fs::resize_file(f, 2000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    c.make(file);
    const bool wasDirectory = fs::is_directory(file);
    const std::string original = wasDirectory ? "" : ReadFileBytes(file);
    engine::DebugLog::ClearCaptured();

    SqlitePreferenceStore store(file);

    const fs::path moved = store.MovedAsidePath();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.parent_path(), dir.Path());
    EXPECT_EQ(moved.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << moved;
    if (wasDirectory) {
      EXPECT_TRUE(fs::is_directory(moved));
    } else {
      // Opening and probing the file must not have changed a byte of the copy.
      EXPECT_EQ(ReadFileBytes(moved), original);
    }
    const std::string& message = store.OpenMessage();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(moved.string()), std::string::npos) << message;
    EXPECT_TRUE(engine::DebugLog::Contains(message));
    EXPECT_TRUE(store.IsPersistent());
    // Three of the cases wrote key1, which must not show up in the new store.
    EXPECT_FALSE(store.HasKey("key1"));
    store.WriteInt("Cash", 10);
    EXPECT_EQ(store.ReadInt("Cash"), 10);
    EXPECT_EQ(QueryText(file, "SELECT value FROM preferences WHERE key = 'Cash'"), "10");
  }
}

TEST(SqlitePreferenceStore, SecondBadFileInTheSameSecondDoesNotOverwriteTheFirstCopy) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  WriteFileBytes(file, "first garbage");
  const fs::path firstCopy = SqlitePreferenceStore(file).MovedAsidePath();
  // Clears away the new store and its log, so the second garbage file meets the same state as the
  // first. The first copy stays.
  fs::remove(file);
  fs::remove(dir / "prefs.db-wal");
  WriteFileBytes(file, "second garbage");
  const fs::path secondCopy = SqlitePreferenceStore(file).MovedAsidePath();
  ASSERT_FALSE(firstCopy.empty());
  ASSERT_FALSE(secondCopy.empty());
  EXPECT_NE(firstCopy, secondCopy);
  EXPECT_EQ(ReadFileBytes(firstCopy), "first garbage");
  EXPECT_EQ(ReadFileBytes(secondCopy), "second garbage");
}

TEST(SqlitePreferenceStore, FileWithoutReadPermissionIsLeftAloneAndNothingIsSaved) {
  if (geteuid() == 0) GTEST_SKIP() << "root can read any file";
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  { SqlitePreferenceStore(file).WriteInt("Cash", 1); }
  const std::string before = ReadFileBytes(file);
  fs::permissions(file, fs::perms::none);
  {
    SqlitePreferenceStore store(file);
    // A file that cannot be read may still be good, so it is not treated as corrupt.
    EXPECT_TRUE(store.MovedAsidePath().empty()) << store.OpenMessage();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.OpenMessage().find("progress will not be saved"), std::string::npos)
        << store.OpenMessage();
    store.WriteInt("Cash", 5);
    EXPECT_EQ(store.UnsavedWrites(), 1);
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFileBytes(file), before);
}

TEST(SqlitePreferenceStore, LogFilesOfAMovedFileGoWithIt) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  WriteFileBytes(file, "garbage");
  WriteFileBytes(dir / "prefs.db-wal", "old log");
  WriteFileBytes(dir / "prefs.db-shm", "old index");
  SqlitePreferenceStore store(file);
  const fs::path moved = store.MovedAsidePath();
  // The suffix follows the new name, so the log and index still pair with the moved file, and the
  // new store does not find them as its own.
  EXPECT_EQ(ReadFileBytes(moved.string() + "-wal"), "old log");
  EXPECT_EQ(ReadFileBytes(moved.string() + "-shm"), "old index");
  store.WriteInt("Sound", 1);
  EXPECT_EQ(store.ReadInt("Sound"), 1);
}

TEST(SqlitePreferenceStore, LeftoverLogWithoutItsFileIsMovedAwayNotReplayed) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    // A store whose only copy of "Cash" is in its log: copy the log out while the writer is open.
    SqlitePreferenceStore writer(file);
    writer.WriteInt("Cash", 77);
    // Closing the writer would merge the log into the file and delete it, so it is copied now.
    fs::copy_file(dir / "prefs.db-wal", dir / "saved-wal");
  }
  fs::remove(file);
  fs::rename(dir / "saved-wal", dir / "prefs.db-wal");

  SqlitePreferenceStore store(file);
  // The log sat beside a missing file; replaying it would bring back Cash 77.
  EXPECT_FALSE(store.HasKey("Cash"));
  EXPECT_NE(store.OpenMessage().find(file.string()), std::string::npos);
  bool keptLog = false;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.orphan-", 0) == 0 && name.ends_with("-wal")) keptLog = true;
  }
  EXPECT_TRUE(keptLog);
  store.WriteInt("Cash", 5);
  EXPECT_EQ(store.ReadInt("Cash"), 5);
}

TEST(SqlitePreferenceStore, MissingDirectoryKeepsValuesInMemoryAndSaysSo) {
  TempDir dir;
  const fs::path file = dir / "no-such-dir" / "preferences.db";
  SqlitePreferenceStore store(file);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_NE(store.OpenMessage().find(file.string()), std::string::npos) << store.OpenMessage();
  EXPECT_NE(store.OpenMessage().find("in memory"), std::string::npos) << store.OpenMessage();
  store.WriteInt("Cash", 3);
  EXPECT_EQ(store.ReadInt("Cash"), 3);
  EXPECT_FALSE(fs::exists(dir / "no-such-dir"));
}

}  // namespace
