#include "scenes/GameServices.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/AnalyticsSink.h"
#include "platform/CrashReporter.h"
#include "platform/PreferenceStore.h"

GameServices::GameServices(const Options& options) : dataDir_(options.dataDir) {
  std::string message;
  if (!dataDir_.Create(&message) && !message.empty()) messages_.push_back(message);
  if (options.logToFile) {
    logFile_.open(LogFile(), std::ios::app);
    if (logFile_) {
      logSink_ = engine::DebugLog::AddSink([this](const engine::DebugLog::Line& line) {
        logFile_ << (line.kind == engine::DebugLog::Kind::kError ? "error: " : "") << line.text << '\n';
        logFile_.flush();
      });
    } else {
      messages_.push_back("Cannot write the log file " + LogFile().string() +
                          "; logging to the console only");
    }
  }
  store_ = std::make_unique<platform::SqlitePreferenceStore>(dataDir_.PreferencesFile());
  if (!store_->OpenMessage().empty()) messages_.push_back(store_->OpenMessage());
  analytics_ = std::make_unique<platform::JournalAnalyticsSink>(dataDir_.Path());
  if (options.installCrashReporter) {
    if (crashReporter_.Install(dataDir_.Path())) {
      for (const auto& report : crashReporter_.PendingReports()) {
        messages_.push_back("Crash report waiting: " + report.string());
      }
      crashReporter_.LogPendingReports();
    }
  }
}

GameServices::~GameServices() {
  if (logSink_ != 0) engine::DebugLog::RemoveSink(logSink_);
}

void GameServices::ProvideTo(engine::Engine& engine) {
  engine.Provide<platform::PreferenceStore>(store_.get());
  engine.Provide<platform::AnalyticsSink>(analytics_.get());
  engine.Provide<platform::CrashReporter>(&crashReporter_);
}
