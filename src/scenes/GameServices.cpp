/*
 * Sets up a desktop run's services and hands them to the engine as raw pointers, keeping ownership
 * here. The data directory comes first because the log file, store, journal and crash start-up
 * take their paths from it. Trouble that comes with a text is collected in messages_, and the
 * remaining steps still run.
 */
#include "scenes/GameServices.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/AnalyticsSink.h"
#include "platform/CrashReporter.h"
#include "platform/PreferenceStore.h"

GameServices::GameServices(const Options& options, const platform::DataDirectory::PrefPathProvider& prefPath)
    : dataDir_(options.dataDir, prefPath) {
  std::string message;
  if (!dataDir_.Create(&message) && !message.empty()) messages_.push_back(message);
  if (options.logToFile) {
    logFile_.open(LogFile(), std::ios::app);
    if (logFile_) {
      logSink_ = engine::DebugLog::AddSink([this](const engine::DebugLog::Line& line) {
        logFile_ << (line.kind == engine::DebugLog::Kind::kError ? "error: " : "") << line.text << '\n';
        // Flushed after each line, so what was logged before a crash is already out of the
        // stream's buffer.
        logFile_.flush();
      });
    } else {
      messages_.push_back("Cannot write the log file " + LogFile().string() +
                          "; logging to the console only");
    }
  }
  // Written after the sink is added, so the note reaches the log file too.
  if (!dataDir_.Note().empty()) engine::DebugLog::Write(dataDir_.Note());
  store_ = std::make_unique<platform::SqlitePreferenceStore>(dataDir_.PreferencesFile());
  if (!store_->OpenMessage().empty()) messages_.push_back(store_->OpenMessage());
  analytics_ = std::make_unique<platform::JournalAnalyticsSink>(dataDir_.Path());
  // The reporter itself is installed by the crash-reporting start-up once its check passes.
  if (options.installCrashReporter) {
    crashApp_ = std::make_unique<platform::DesktopCrashReportingApp>(crashReporter_, dataDir_.Path());
  }
}

void GameServices::TickAds(float unscaledSeconds) {
  displayAds_.Tick(unscaledSeconds);
  videoAds_.Tick(unscaledSeconds);
  adScreen_.Tick(unscaledSeconds);
}

// Suspension is tested before the ads tick, so the call in which an ad closes still gives the
// engine no frame; the next one does.
void GameServices::Advance(engine::Engine& engine, float unscaledSeconds) {
  if (!GameSuspended()) engine.Frame(unscaledSeconds);
  TickAds(unscaledSeconds);
}

GameServices::~GameServices() {
  // The sink's lambda captures this and writes to logFile_, so it has to go before the members are
  // destroyed; 0 means none was added.
  if (logSink_ != 0) engine::DebugLog::RemoveSink(logSink_);
}

void GameServices::ProvideTo(engine::Engine& engine) {
  engine.Provide<platform::PreferenceStore>(store_.get());
  engine.Provide<platform::AnalyticsSink>(analytics_.get());
  engine.Provide<platform::CrashReporter>(&crashReporter_);
  if (crashApp_) engine.Provide<platform::CrashReportingApp>(crashApp_.get());
  engine.Provide<platform::DisplayAdNetwork>(&displayAds_);
  engine.Provide<platform::VideoAdNetwork>(&videoAds_);
}
