#pragma once

#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

/// Test double: keeps every event sent, in order.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> params;
  };

  void Send(const std::string& eventName, const std::vector<AnalyticsParameter>& params) override;

  const std::vector<Event>& Events() const { return events_; }
  /// Only the event names, in order.
  std::vector<std::string> Names() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace platform
