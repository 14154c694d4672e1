#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
  fs::path dir = fs::temp_directory_path() / ("busroute-services-" + name + "-" + std::to_string(::getpid()));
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
  std::ofstream(dir / "preferences.db")
      << "this is not a preference store, just some text that is long enough";
  GameServices services({dir, false, false});
  ASSERT_FALSE(services.Messages().empty());
  EXPECT_NE(services.Messages().front().find("preferences.db"), std::string::npos);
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
    worker.join();
  }
  std::ifstream log(dir / "busroute.log");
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
