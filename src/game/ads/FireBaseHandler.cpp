/*
 * Joins a level's label, number and status into one event name, logs it and passes it to the
 * analytics service, which is looked up again at each call. Without a service the log line is
 * still written.
 */
#include "game/ads/FireBaseHandler.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "platform/AnalyticsSink.h"

void FireBaseHandler::OnCreate() {
  instance = this;
  GetEngine().SurviveSceneChanges(Object());
}

void FireBaseHandler::OnDestroy() {
  // A later handler may have taken over `instance`; clearing it unchecked would lose that one.
  if (instance == this) instance = nullptr;
}

std::string FireBaseHandler::MilestoneName(const std::string& Level, std::int32_t levelNo,
                                           const std::string& levelStatus) {
  return "Level Number: " + Level + "_Current Level Number: " + std::to_string(levelNo) +
         "_Level Status: " + levelStatus;
}

void FireBaseHandler::LogCustomEvent(const std::string& Level, std::int32_t levelNo,
                                     const std::string& levelStatus) {
  const std::string name = MilestoneName(Level, levelNo, levelStatus);
  engine::DebugLog::Write(name);
  if (platform::AnalyticsSink* sink = GetEngine().Service<platform::AnalyticsSink>()) sink->Send(name, {});
}
