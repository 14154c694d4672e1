#pragma once

#include <string>

/// The level milestones of the bus-stop levels, sent through the analytics handler that an earlier
/// scene created (FireBaseHandler::instance).
class LevelMilestones {
 public:
  /// Sends ("LevelNo ", levelNo, levelStatus). Without a handler it writes one debug log line
  /// naming the milestone and sends nothing.
  static void Send(int levelNo, const std::string& levelStatus);
};
