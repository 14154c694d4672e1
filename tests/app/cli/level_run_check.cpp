// Plays bus-stop level 1 headless through the built busroute and reads the saved store back with
// the desktop preference store, as the next run of the game would:
//  - under --autoplay the run ends at the complete panel with exit 0, prints the result, and the
//    stored cash grew by exactly the cash it says was earned; the level is stored as won;
//  - with nobody driving the countdown runs out, the run ends on the fail panel with exit 5 and a
//    message, and the stored cash and progress are untouched;
//  - won under a file-size limit that the level's save crosses, the run says on stderr that
//    progress could not be saved and exits 6 (not killed by SIGXFSZ, not 0), and the store is left
//    exactly as it was: not moved aside, cash and progress as before.
// Usage: level_run_check <busroute> <work-dir>

#include <sys/wait.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

constexpr int kStartCash = 1000;

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// Runs the command with stderr folded into stdout; returns the exit code (-1 when it did not exit).
int Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// A data directory whose store holds kStartCash and no won level.
std::filesystem::path Seeded(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::SqlitePreferenceStore store(platform::DataDirectory(dir).PreferencesFile());
  store.WriteInt("Cash", kStartCash);
  return dir;
}

// Leaves at least minBytes of committed but not yet checkpointed log next to the store, so the next
// commit of the game appends to it (what a store that was busy before looks like).
void FillLog(const std::filesystem::path& file, std::uintmax_t minBytes) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  const std::filesystem::path wal = file.string() + "-wal";
  for (int i = 0; !std::filesystem::exists(wal) || std::filesystem::file_size(wal) < minBytes; ++i) {
    const std::string sql = "INSERT OR REPLACE INTO preferences VALUES ('Filler" + std::to_string(i % 4) +
                            "', '" + std::string(1500, 'f') + "')";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) break;
  }
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_run_check <busroute> <work-dir>\n");
    return 2;
  }
  const std::string busroute = Quoted(argv[1]);
  const std::filesystem::path work = argv[2];
  std::string out;

  std::printf("-- level 1 played by the autopilot\n");
  const auto won = Seeded(work / "won");
  int code = Run(busroute + " --headless --level within-city:1 --autoplay --data-dir " + Quoted(won), out);
  Check(code == 0, "the autoplayed level exits 0 (got " + std::to_string(code) + ")");
  std::smatch m;
  const bool reported = std::regex_search(
      out, m, std::regex(R"(Level complete: within-city:1, cash earned (\d+), time left \d+:\d\d)"));
  Check(reported, "the result is printed");
  if (!reported) std::printf("%s", out.c_str());
  const int earned = reported ? std::stoi(m[1].str()) : -1;
  Check(earned >= 150, "the level earned at least its starting 150 (" + std::to_string(earned) + ")");
  {
    platform::SqlitePreferenceStore store(platform::DataDirectory(won).PreferencesFile());
    Check(store.ReadInt("Cash") == kStartCash + earned, "the stored cash is " + std::to_string(kStartCash) +
                                                            " + the cash earned (" +
                                                            std::to_string(store.ReadInt("Cash")) + ")");
    Check(store.ReadInt("newwithincitylevel") == 1, "level 1 is stored as won");
  }
  {
    // The start of the game is journalled as the analytics service would get it.
    std::ifstream journal(won / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    Check(text.find("\"event\":\"game_start\"") != std::string::npos, "the journal holds \"game_start\"");
    Check(text.find("\"event\":\"Game Start\"") != std::string::npos, "the journal holds \"Game Start\"");
  }

  std::printf("-- level 1 with nobody driving\n");
  const auto lost = Seeded(work / "lost");
  code = Run(busroute + " --headless --level within-city:1 --data-dir " + Quoted(lost), out);
  Check(code == 5, "the failed level exits 5 (got " + std::to_string(code) + ")");
  Check(out.find("Level failed: within-city:1, the time ran out") != std::string::npos,
        "the failure is reported");
  {
    platform::SqlitePreferenceStore store(platform::DataDirectory(lost).PreferencesFile());
    Check(store.ReadInt("Cash") == kStartCash, "the stored cash is untouched");
    Check(store.ReadInt("newwithincitylevel") == 0, "no level is stored as won");
  }

  std::printf("-- level 1 won while the store cannot grow (a file-size limit)\n");
  const auto limited = Seeded(work / "limited");
  const auto prefs = platform::DataDirectory(limited).PreferencesFile();
  FillLog(prefs, 40 * 1024);
  // The limit lets the store open (its 32 KiB lock index fits) but not take the level's commit.
  const auto limitKiB = std::filesystem::file_size(prefs.string() + "-wal") / 1024 + 1;
  code = Run("ulimit -f " + std::to_string(limitKiB) + " && exec " + busroute +
                 " --headless --level within-city:1 --autoplay --data-dir " + Quoted(limited),
             out);
  Check(code == 6, "the run that could not save exits 6 (got " + std::to_string(code) + ")");
  Check(out.find("Level complete: within-city:1") != std::string::npos, "the level itself completed");
  Check(out.find("progress could not be saved (File too large)") != std::string::npos,
        "the failed save is reported with its reason");
  if (code != 6) std::printf("%s", out.c_str());
  {
    platform::SqlitePreferenceStore store(prefs);
    Check(store.OpenMessage().empty(), "the store opens cleanly afterwards (" + store.OpenMessage() + ")");
    Check(store.ReadInt("Cash") == kStartCash, "the stored cash is as before (" +
                                                    std::to_string(store.ReadInt("Cash")) + ")");
    Check(store.ReadInt("newwithincitylevel") == 0, "the progress is as before: the result is all or nothing");
  }
  bool moved = false;
  for (const auto& entry : std::filesystem::directory_iterator(limited)) {
    moved = moved || entry.path().filename().string().find("corrupt") != std::string::npos;
  }
  Check(!moved, "nothing was moved aside");

  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
