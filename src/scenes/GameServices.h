#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/DesktopCrashReporter.h"
#include "platform/JournalAnalyticsSink.h"
#include "platform/SqlitePreferenceStore.h"

namespace engine {
class Engine;
}

/// The device services of a desktop run, made once at start and kept for the life of the process:
/// the data directory, the preference store, the analytics journal, the crash reporter and the log
/// file. Start-up never fails: a service that cannot be had says why in Messages() and the game
/// runs without it (the store then keeps values in memory for this run).
class GameServices {
 public:
  struct Options {
    /// Data directory given on the command line; empty: $BUSROUTE_DATA_DIR, then the XDG default.
    std::filesystem::path dataDir;
    /// Install the crash reporter's signal handlers (default true; tests that fork say false).
    bool installCrashReporter = true;
    /// Append every debug log line to busroute.log in the data directory (default true).
    bool logToFile = true;
  };

  explicit GameServices(const Options& options);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// Makes the services reachable by the game's controllers.
  void ProvideTo(engine::Engine& engine);

  const platform::DataDirectory& DataDir() const { return dataDir_; }
  platform::SqlitePreferenceStore& Store() { return *store_; }
  platform::JournalAnalyticsSink& Analytics() { return *analytics_; }
  /// What start-up had to say to the player (a moved-aside store, a crash report waiting…).
  const std::vector<std::string>& Messages() const { return messages_; }
  std::filesystem::path LogFile() const { return dataDir_.Path() / "busroute.log"; }

 private:
  platform::DataDirectory dataDir_;
  std::unique_ptr<platform::SqlitePreferenceStore> store_;
  std::unique_ptr<platform::JournalAnalyticsSink> analytics_;
  platform::DesktopCrashReporter crashReporter_;
  std::ofstream logFile_;
  int logSink_ = 0;
  std::vector<std::string> messages_;
};
