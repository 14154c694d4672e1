/*
 * Passes a level's number and status to the shared analytics handler, checking that pointer on
 * each call so a scene without one only leaves a log line.
 */
#include "game/route/LevelMilestones.h"

#include "engine/core/DebugLog.h"
#include "game/ads/FireBaseHandler.h"

void LevelMilestones::Send(int levelNo, const std::string& levelStatus) {
  if (FireBaseHandler::instance == nullptr) {
    engine::DebugLog::Write("No analytics handler; milestone \"" +
                            FireBaseHandler::MilestoneName("LevelNo ", levelNo, levelStatus) + "\" not sent");
    return;
  }
  FireBaseHandler::instance->LogCustomEvent("LevelNo ", levelNo, levelStatus);
}
