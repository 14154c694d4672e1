/*
 * Runs GameServices against real folders under the system's temporary directory and checks what
 * ends up on disk. Each test starts from a path that FreshDir has cleared and removes it again at
 * the end. Where the log file is read back, the services live in an inner scope, so they are
 * destroyed before the test opens what they wrote. Values are checked by building a second
 * GameServices on the same folder, or by reading the files directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/AnalyticsSink.h"
#include "platform/PreferenceStore.h"
#include "scenes/GameServices.h"

namespace fs = std::filesystem;

namespace {
fs::path FreshDir(const std::string& name) {
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("busroute-services-" + name + "-" + std::to_string(::getpid()));
  // The folder is removed but not created again: a test that puts its own file there first has to
  // create it.
  fs::remove_all(dir);
  return dir;
}
}  // namespace

TEST(GameServices, ProvideTheStoreAndJournalAndWriteTheLogFile) {
  fs::path dir = FreshDir("ok");
  {
    GameServices services({dir, false, true});
    engine::Engine e;
    services.ProvideTo(e);
    ASSERT_NE(e.Service<platform::PreferenceStore>(), nullptr);
    ASSERT_NE(e.Service<platform::AnalyticsSink>(), nullptr);
    e.Service<platform::PreferenceStore>()->WriteInt("Cash", 150);
    e.Service<platform::AnalyticsSink>()->Send("level_start", {});
    engine::DebugLog::Write("services test line");
    EXPECT_TRUE(services.Messages().empty());
  }
  // A second instance on the same folder shows that the 150 came back from disk and not from the
  // first instance's memory.
  GameServices again({dir, false, false});
  EXPECT_EQ(again.Store().ReadInt("Cash"), 150);
  std::ifstream log(dir / "busroute.log");
  std::string all((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(all.find("services test line"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "analytics.jsonl"));
  fs::remove_all(dir);
}

TEST(GameServices, ACorruptStoreIsMovedAsideAndSaidSo) {
  fs::path dir = FreshDir("corrupt");
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // services open the file.
  std::ofstream(dir / "preferences.db")
      << "this is not a preference store, just some text that is long enough";
  GameServices services({dir, false, false});
  ASSERT_FALSE(services.Messages().empty());
  EXPECT_NE(services.Messages().front().find("preferences.db"), std::string::npos);
  // The store must still take and return values after the bad file was found.
  services.Store().WriteInt("Music", 1);
  EXPECT_EQ(services.Store().ReadInt("Music"), 1);
  fs::remove_all(dir);
}

// The crash check's continuation logs from another thread while the game logs on the main one:
// every line reaches the log file whole and once, each thread's lines in their own order.
TEST(GameServices, TheLogFileTakesLinesFromTwoThreadsWholeAndOnce) {
  fs::path dir = FreshDir("threads");
  constexpr int kLines = 3000;
  {
    GameServices services({dir, false, true});
    auto writer = [](const char* who) {
      for (int i = 0; i < kLines; ++i)
        engine::DebugLog::Write(std::string(who) + " line " + std::to_string(i) + " of a long enough text");
    };
    std::thread worker(writer, "worker");
    writer("main");
    // Joined inside the scope, so the worker has written its last line before the services are
    // destroyed.
    worker.join();
  }
  std::ifstream log(dir / "busroute.log");
  // The number expected next from each thread; the two sequences may interleave freely.
  std::map<std::string, int> next{{"main", 0}, {"worker", 0}};
  std::string line;
  int garbled = 0;
  while (std::getline(log, line)) {
    std::istringstream in(line);
    std::string who, word, rest;
    int i = -1;
    in >> who >> word >> i;
    std::getline(in, rest);
    if (!next.contains(who) || word != "line" || rest != " of a long enough text" || i != next[who]) {
      ++garbled;
      continue;
    }
    ++next[who];
  }
  EXPECT_EQ(garbled, 0);
  EXPECT_EQ(next["main"], kLines);
  EXPECT_EQ(next["worker"], kLines);
  fs::remove_all(dir);
}

// With no directory given the game keeps its files in the device's folder for the app (the front
// end's SDL_GetPrefPath), never under the real home of whoever runs the test.
TEST(GameServices, WithNoDirectoryGivenTheFilesGoToThePreferencePath) {
  const fs::path root = FreshDir("prefpath");
  const fs::path device = root / "device";
  fs::create_directories(device);
  // Copies the value, since the pointer from getenv may not survive a later setenv; nullopt keeps
  // an unset variable apart from an empty one.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto env = saved("BUSROUTE_DATA_DIR"), home = saved("HOME"), xdg = saved("XDG_DATA_HOME");
  unsetenv("BUSROUTE_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
  // This home is never created by the test, so its mere existence at the end would show that
  // something was written there.
  setenv("HOME", (root / "home").c_str(), 1);
  {
    GameServices services({{}, false, true}, [&] { return device; });
    EXPECT_EQ(services.DataDir().Path(), device);
    services.Store().WriteInt("Cash", 70);
  }
  EXPECT_TRUE(fs::is_regular_file(device / "preferences.db"));
  EXPECT_TRUE(fs::is_regular_file(device / "busroute.log"));
  EXPECT_FALSE(fs::exists(root / "home")) << "nothing written in the old default";
  // Naming the device folder outright must reach the same store, which holds the 70.
  EXPECT_EQ(GameServices({device, false, false}).Store().ReadInt("Cash"), 70);
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  restore("BUSROUTE_DATA_DIR", env);
  restore("HOME", home);
  restore("XDG_DATA_HOME", xdg);
  fs::remove_all(root);
}
