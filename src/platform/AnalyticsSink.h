#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// One named value sent with an analytics event: text, a 64-bit integer or a double.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

/// Where the game's analytics events go. Sending never fails from the caller's side and never
/// throws: a sink that cannot deliver writes one line to engine::DebugLog and drops the event.
/// Called from the main thread only.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;

  /// Sends one event. The name may be any text (milestone names carry their data and end in blanks);
  /// params keep their order and may be empty.
  virtual void Send(const std::string& eventName, const std::vector<AnalyticsParameter>& params) = 0;
};

}  // namespace platform
