#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

/// Sends level milestones to the analytics service (the engine's platform::AnalyticsSink) as single
/// event names that carry all their data, e.g.
///   "Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel "
/// Each handler, when created, becomes `instance` and survives scene changes; a later one replaces
/// it in `instance` and both stay.
class FireBaseHandler : public engine::Component {
 public:
  /// The most recently created handler; null before (and once it is destroyed).
  static inline FireBaseHandler* instance = nullptr;

  /// The milestone name: the six pieces joined with nothing between them.
  static std::string MilestoneName(const std::string& Level, std::int32_t levelNo,
                                   const std::string& levelStatus);

  /// Writes the milestone name to the debug log, then sends it as an event without parameters.
  void LogCustomEvent(const std::string& Level, std::int32_t levelNo, const std::string& levelStatus);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
