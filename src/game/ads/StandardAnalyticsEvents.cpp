/*
 * Turns class-level calls into named analytics events with at most one parameter. The event
 * methods go through the private Send, which passes the event to the shared sink_ or drops it with
 * a log line. Creating a component installs the engine's sink, and destroying it takes that sink
 * away again.
 */
#include "game/ads/StandardAnalyticsEvents.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"

void StandardAnalyticsEvents::OnCreate() {
  // Without a service sink_ keeps its value, so a sink given through UseSink stays in use.
  if (platform::AnalyticsSink* sink = GetEngine().Service<platform::AnalyticsSink>()) {
    sink_ = sink;
    installed_ = sink;
  }
  // The sink has to be in place by now, because Send drops events while sink_ is null.
  GameStartEvent();
  CustomEvent("Game Start", "Game Has Been Started", 1);
  GetEngine().SurviveSceneChanges(Object());
}

void StandardAnalyticsEvents::OnDestroy() {
  // The sink belongs to the engine's owner; do not leave it reachable past this component.
  if (installed_ != nullptr && sink_ == installed_) sink_ = nullptr;
}

void StandardAnalyticsEvents::Send(const std::string& eventName,
                                   const std::vector<platform::AnalyticsParameter>& params) {
  if (sink_ == nullptr) {
    engine::DebugLog::Write("No analytics sink; event \"" + eventName + "\" dropped");
    return;
  }
  sink_->Send(eventName, params);
}

void StandardAnalyticsEvents::GameStartEvent() {
  Send("game_start", {});
}

void StandardAnalyticsEvents::CustomEvent(const std::string& eventName, const std::string& eventType,
                                          std::int32_t eventData) {
  Send(eventName, {{eventType, std::int64_t{eventData}}});
}

void StandardAnalyticsEvents::LevelStartEvent(std::int32_t levelNum) {
  Send("level_start", {{"level_index", std::int64_t{levelNum}}});
}

void StandardAnalyticsEvents::LevelCompleteEvent(std::int32_t levelNum) {
  Send("level_complete", {{"level_index", std::int64_t{levelNum}}});
}

void StandardAnalyticsEvents::LevelFailed(std::int32_t levelNum) {
  Send("level_fail", {{"level_index", std::int64_t{levelNum}}});
}

void StandardAnalyticsEvents::ScreenVisit(const std::string& screenName) {
  Send("screen_visit", {{"screen_name", screenName}});
}
