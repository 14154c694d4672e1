#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/AnalyticsSink.h"

/// The analytics service's standard events and plain custom events. The event operations are
/// class-level: callers need no instance. They go to the class-level sink, which each component
/// takes from the engine's platform::AnalyticsSink service when created (or UseSink sets); with no
/// sink an event is dropped with a debug log line.
///
/// Creating the component sends "game_start", then the custom event "Game Start" with
/// "Game Has Been Started" = 1, then makes it survive scene changes; every copy does so.
class StandardAnalyticsEvents : public engine::Component {
 public:
  /// Sends "game_start", no parameters.
  static void GameStartEvent();
  /// Sends eventName with one integer parameter: eventType = eventData.
  static void CustomEvent(const std::string& eventName, const std::string& eventType, std::int32_t eventData);
  /// Sends "level_start" with "level_index" = levelNum.
  static void LevelStartEvent(std::int32_t levelNum);
  /// Sends "level_complete" with "level_index" = levelNum.
  static void LevelCompleteEvent(std::int32_t levelNum);
  /// Sends "level_fail" with "level_index" = levelNum.
  static void LevelFailed(std::int32_t levelNum);
  /// Sends "screen_visit" with "screen_name" = screenName.
  static void ScreenVisit(const std::string& screenName);

  /// Where the class-level operations send (null: dropped). Does not take ownership.
  static void UseSink(platform::AnalyticsSink* sink) { sink_ = sink; }
  static platform::AnalyticsSink* Sink() { return sink_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void Send(const std::string& eventName, const std::vector<platform::AnalyticsParameter>& params);

  static inline platform::AnalyticsSink* sink_ = nullptr;
  platform::AnalyticsSink* installed_ = nullptr;  // the sink this copy put in place
};
