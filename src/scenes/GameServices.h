#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/DesktopCrashReporter.h"
#include "platform/DesktopCrashReportingApp.h"
#include "platform/JournalAnalyticsSink.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/DesktopDisplayAdNetwork.h"
#include "platform/ads/DesktopVideoAdNetwork.h"

namespace engine {
class Engine;
}

/// The device services of a desktop run, made once at start and kept for the life of the process:
/// the data directory, the preference store, the analytics journal, the crash-reporting start-up,
/// the desktop stand-ins of the two ad networks and the log file. Start-up never fails: a service that cannot
/// be had says why in Messages() and the game runs without it (the store then keeps values in memory for this
/// run).
class GameServices {
 public:
  struct Options {
    /// Data directory given on the command line; empty: $BUSROUTE_DATA_DIR, then the device's
    /// folder from prefPath, then the XDG default (see platform::DataDirectory).
    std::filesystem::path dataDir;
    /// Offer the crash-reporting start-up, which installs the crash reporter's signal handlers once
    /// its dependency check passes (default true; tests say false).
    bool installCrashReporter = true;
    /// Append every debug log line to busroute.log in the data directory (default true).
    bool logToFile = true;
  };

  /// prefPath: the device's folder for the app (the front end's SDL_GetPrefPath); empty: none.
  explicit GameServices(const Options& options,
                        const platform::DataDirectory::PrefPathProvider& prefPath = {});
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// Makes the services reachable by the game's controllers.
  void ProvideTo(engine::Engine& engine);

  const platform::DataDirectory& DataDir() const { return dataDir_; }
  platform::SqlitePreferenceStore& Store() { return *store_; }
  platform::JournalAnalyticsSink& Analytics() { return *analytics_; }
  /// The full-screen slot the desktop ad stand-ins present their ads on; the front end draws it.
  platform::AdScreen& Ads() { return adScreen_; }
  /// The desktop display network, whose banner the front end draws.
  const platform::DesktopDisplayAdNetwork& DisplayAds() const { return displayAds_; }
  /// Advances the ad stand-ins by unscaled seconds (ads run out while the game is paused).
  void TickAds(float unscaledSeconds);
  /// A full-screen ad covers the screen: on a phone the game is suspended underneath it.
  bool GameSuspended() const { return adScreen_.Presented().has_value(); }
  /// One frame of unscaled seconds: the engine's frame, then the ads. While a full-screen ad is on
  /// screen the engine gets no frame (game time, physics, delayed calls and timed sequences stand
  /// still) and only the ad's own time runs, so the game resumes where it was when the ad closes.
  void Advance(engine::Engine& engine, float unscaledSeconds);
  /// What start-up had to say to the player (a moved-aside store, a crash report waiting…).
  const std::vector<std::string>& Messages() const { return messages_; }
  std::filesystem::path LogFile() const { return dataDir_.Path() / "busroute.log"; }

 private:
  platform::DataDirectory dataDir_;
  std::unique_ptr<platform::SqlitePreferenceStore> store_;
  std::unique_ptr<platform::JournalAnalyticsSink> analytics_;
  platform::DesktopCrashReporter crashReporter_;
  std::unique_ptr<platform::DesktopCrashReportingApp> crashApp_;
  platform::AdScreen adScreen_;
  platform::DesktopDisplayAdNetwork displayAds_{adScreen_};
  platform::DesktopVideoAdNetwork videoAds_{adScreen_};
  std::ofstream logFile_;
  int logSink_ = 0;
  std::vector<std::string> messages_;
};
