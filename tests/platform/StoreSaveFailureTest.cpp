// What the desktop store does when it cannot write: under a file-size limit, on a full or
// read-only file system (both made by the test itself), and with a path it cannot look at. A good
// store is never moved aside for such a reason; each failed write is counted and the values of the
// run stay readable; the file keeps its last whole commit.
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/SqlitePreferenceStore.h"
#include "platform/TempDir.h"
#include "support/SqliteQuery.h"

using platform::PreferenceStore;
using platform::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

// A result starting with this means the test could not run here, as opposed to a failed check.
constexpr const char* kSkip = "SKIP: ";

// Runs body in a child process (so limits and mounts stay there); returns what it returned: "" when
// every check held, a description of the first that did not, or kSkip + why.
std::string InChild(const std::function<std::string()>& body) {
  // Test macros run in the child would record failures the parent never sees, so the result
  // travels as text through a pipe.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(fds[0]);
    const std::string result = body();
    const ssize_t n = write(fds[1], result.data(), result.size());
    // _exit ends the child without running destructors or exit handlers copied from the parent,
    // which still owns the temporary directory.
    _exit(n == static_cast<ssize_t>(result.size()) ? 0 : 3);
  }
  // With the parent's write end closed, the loop below ends when the child exits.
  close(fds[1]);
  std::string result;
  char buffer[512];
  // Reads to end of file before waiting, so a text larger than the pipe's buffer cannot leave both
  // sides stuck.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Checked before the text is returned, because a child killed part-way may have sent nothing,
  // and "" would count as success.
  if (WIFSIGNALED(status)) return "the child was killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

std::string Contains(const std::string& text, const std::string& part, const char* what) {
  // An empty part is found in any text, so passing "" for it asks for no particular wording.
  return text.find(part) != std::string::npos
             ? ""
             : std::string(what) + ": \"" + part + "\" not in \"" + text + "\"";
}

// Checks of a store that could not save: on its values in memory and on what it says.
std::string PlaysOnInMemory(SqlitePreferenceStore& store, int expectedCash, const char* expectedProblem) {
  if (store.IsPersistent()) return "the store says it is saving";
  if (!store.MovedAsidePath().empty()) return "a good store was moved aside: " + store.OpenMessage();
  if (store.ReadInt("Cash") != expectedCash)
    return "the copy holds Cash " + std::to_string(store.ReadInt("Cash"));
  if (std::string e = Contains(store.SaveProblem(), expectedProblem, "save problem"); !e.empty()) return e;
  // Compares with the count so far because the mid-run test arrives with one or two failed writes
  // already counted.
  const int unsaved = store.UnsavedWrites();
  store.WriteInt("Cash", expectedCash + 5);
  if (store.ReadInt("Cash") != expectedCash + 5) return "a write in memory is not read back";
  if (store.UnsavedWrites() != unsaved + 1) return "a write in memory is not counted unsaved";
  return "";
}

// The store is closed on return, so later steps start from a finished file with Cash and a level
// value of 3.
void Seed(const fs::path& file, int cash) {
  SqlitePreferenceStore store(file);
  store.WriteInt("Cash", cash);
  store.WriteInt("newwithincitylevel", 3);
}


void ExpectNothingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);  // as the game does: the write fails instead of killing the process
  // Sets the soft and the hard limit. Without privileges a hard limit cannot be raised again, so
  // this belongs in a child process. With the signal ignored, a write past the limit fails with
  // EFBIG, "File too large".
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(StoreSaveFailure, TransactionKeepsItsWritesTogetherAndInnerScopesJoinIt) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  SqlitePreferenceStore store(file);
  store.WriteInt("Cash", 100);
  {
    PreferenceStore::Transaction outer(store);
    store.WriteInt("Cash", 250);
    {
      PreferenceStore::Transaction inner(store);
      store.WriteInt("newwithincitylevel", 1);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(store.ReadInt("Cash"), 250) << "reads inside see the writes so far";
    // The query reads the file from outside the transaction, so it sees the last commit while the
    // store itself reads 250.
    EXPECT_EQ(QueryText(file, "SELECT value FROM preferences WHERE key = 'Cash'"), "100")
        << "nothing is committed before the outermost scope ends";
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM preferences WHERE key = 'newwithincitylevel'"), "0");
  }
  // outer has no Commit call; the end of its scope commits both writes.
  EXPECT_EQ(QueryText(file, "SELECT value FROM preferences WHERE key = 'Cash'"), "250");
  EXPECT_EQ(QueryText(file, "SELECT value FROM preferences WHERE key = 'newwithincitylevel'"), "1");
  EXPECT_EQ(store.UnsavedWrites(), 0);
  EXPECT_EQ(store.SaveProblem(), "");
}

TEST(StoreSaveFailure, AGoodStoreUnderAFileSizeLimitIsLeftAloneAndPlayedFromACopy) {
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  Seed(file, 1250);
  const std::string before = ReadFileBytes(file);
  // Too small for SQLite's 32 KiB lock index: the store cannot even be opened for writing.
  const std::string result = InChild([&] {
    // The limit is set after seeding, and in the child alone, so the parent can reopen the store
    // normally at the end.
    LimitFileSize(16 * 1024);
    SqlitePreferenceStore store(file);
    if (std::string e =
            Contains(store.OpenMessage(), "it was left as it is and its values were copied", "message");
        !e.empty()) {
      return e;
    }
    if (std::string e = Contains(store.OpenMessage(), "progress will not be saved", "message"); !e.empty())
      return e;
    return PlaysOnInMemory(store, 1250, "File too large");
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(ReadFileBytes(file), before) << "the store file was changed";
  ExpectNothingMovedAside(dir.Path());
  SqlitePreferenceStore again(file);
  EXPECT_EQ(again.OpenMessage(), "");
  // PlaysOnInMemory wrote 1255 in the child; that change stayed in memory, so the file still gives
  // 1250.
  EXPECT_EQ(again.ReadInt("Cash"), 1250);
  EXPECT_EQ(again.ReadInt("newwithincitylevel"), 3);
}

TEST(StoreSaveFailure, AWriteThatHitsTheLimitMidRunIsReportedAndTheFileKeepsItsLastCommit) {
  struct Case {
    const char* what;
    std::function<bool(PreferenceStore&)> save;  // returns whether it says it was kept
    // How many writes count as unsaved after the failure: a failed transaction counts both of its
    // writes.
    int unsaved;
  };
  const Case cases[] = {
      {"a single write",
       [](PreferenceStore& s) {
         s.WriteInt("Cash", 250);
         // The plain write's caller gets no answer from it here, so the counter tells whether it
         // was kept.
         return s.UnsavedWrites() == 0;
       },
       1},
      {"a level's result",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction result(s);
         s.WriteInt("Cash", 250);
         s.WriteInt("newwithincitylevel", 1);
         return result.Commit();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir / "preferences.db";
    const std::string result = InChild([&]() -> std::string {
      SqlitePreferenceStore store(file);
      store.WriteInt("Cash", 100);
      // The next commit must grow the log past the limit.
      LimitFileSize(fs::file_size(file.string() + "-wal") + 100);
      if (c.save(store)) return "the save says it was kept";
      if (store.UnsavedWrites() != c.unsaved)
        return "unsaved writes: " + std::to_string(store.UnsavedWrites());
      if (store.ReadInt("Cash") != 250) return "this run's value is lost";
      return PlaysOnInMemory(store, 250, "File too large");
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
    ExpectNothingMovedAside(dir.Path());
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.OpenMessage(), "");
    EXPECT_EQ(again.ReadInt("Cash"), 100) << "the failed save must leave the last whole commit";
    // In the transaction case this also shows that neither of its two writes reached the file
    // alone.
    EXPECT_FALSE(again.HasKey("newwithincitylevel"));
  }
}

// A small tmpfs in a mount namespace of the child's own, filled up or made read-only.
std::string OnSmallFileSystem(const fs::path& mountPoint, const std::function<std::string()>& body) {
  return InChild([&]() -> std::string {
    // Needs a privilege that test machines may not grant, so a refusal skips the test rather than
    // failing it.
    if (unshare(CLONE_NEWNS) != 0)
      return kSkip + std::string("no mount namespace (") + std::strerror(errno) + ")";
    // Private propagation keeps the new mount from spreading back to the parent's namespace. The
    // tmpfs holds 256 KiB, which is quick to fill.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
      return kSkip + std::string("cannot mount a small tmpfs (") + std::strerror(errno) + ")";
    }
    return body();
  });
}

void Fill(const fs::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  const std::string block(4096, 'x');
  // Writes 4 KiB blocks until the stream fails, so it ends when the file system is full and must
  // be given a path on a small one.
  while (out.write(block.data(), block.size())) {
  }
}

TEST(StoreSaveFailure, AFullOrReadOnlyFileSystemLeavesTheStoreAloneAndItOpensOnceThereIsRoom) {
  TempDir dir;
  const fs::path mountPoint = dir / "small";
  fs::create_directory(mountPoint);
  const fs::path file = mountPoint / "preferences.db";
  const std::string result = OnSmallFileSystem(mountPoint, [&]() -> std::string {
    // The mount exists in the child's namespace alone, so the parent cannot look at these files
    // and the checks run here.
    Seed(file, 1250);
    const std::string before = ReadFileBytes(file);
    Fill(mountPoint / "filler");
    {
      SqlitePreferenceStore store(file);
      if (std::string e = PlaysOnInMemory(store, 1250, ""); !e.empty()) return "full: " + e;
    }
    fs::remove(mountPoint / "filler");
    if (ReadFileBytes(file) != before) return "full: the store file was changed";
    // The store above is closed by now; a file still open for writing would make the kernel refuse
    // a read-only remount.
    if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return "cannot remount read-only: " + std::string(std::strerror(errno));
    }
    {
      SqlitePreferenceStore store(file);
      if (std::string e = PlaysOnInMemory(store, 1250, "read-only"); !e.empty()) return "read-only: " + e;
    }
    if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT, nullptr) != 0) return "cannot remount";
    SqlitePreferenceStore store(file);
    if (!store.OpenMessage().empty()) return "with room again: " + store.OpenMessage();
    // Both earlier stores wrote 1255 in memory, so 1250 here shows neither reached the file.
    if (store.ReadInt("Cash") != 1250 || store.ReadInt("newwithincitylevel") != 3)
      return "with room again: values lost";
    for (const auto& entry : fs::directory_iterator(mountPoint)) {
      if (entry.path().filename().string().find("corrupt") != std::string::npos)
        return "moved aside: " + entry.path().string();
    }
    return "";
  });
  if (result.rfind(kSkip, 0) == 0) GTEST_SKIP() << result.substr(std::strlen(kSkip));
  EXPECT_EQ(result, "");
}

TEST(StoreSaveFailure, APathThatCannotBeLookedAtIsNamedAndNothingIsSaidToBeMoved) {
  TempDir dir;
  // A 300-character directory name exceeds the usual limit of 255, so even asking about the path
  // fails with ENAMETOOLONG.
  const fs::path file = dir / std::string(300, 'p') / "preferences.db";
  SqlitePreferenceStore store(file);
  EXPECT_TRUE(store.MovedAsidePath().empty());
  EXPECT_NE(store.OpenMessage().find("its path cannot be looked at (File name too long)"), std::string::npos)
      << store.OpenMessage();
  // It is unknown whether a file is there, so the message must not claim damage or a move.
  EXPECT_EQ(store.OpenMessage().find("moved it to"), std::string::npos) << store.OpenMessage();
  EXPECT_EQ(store.OpenMessage().find("corrupt"), std::string::npos) << store.OpenMessage();
  EXPECT_FALSE(store.IsPersistent());
  store.WriteInt("Cash", 3);
  EXPECT_EQ(store.ReadInt("Cash"), 3);
  EXPECT_EQ(store.UnsavedWrites(), 1);
}

}  // namespace
