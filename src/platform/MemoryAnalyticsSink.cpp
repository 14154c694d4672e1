/*
 * Appends a copy of each sent event to events_, from which Names builds a fresh list in sending
 * order.
 */
#include "platform/MemoryAnalyticsSink.h"

namespace platform {

void MemoryAnalyticsSink::Send(const std::string& eventName, const std::vector<AnalyticsParameter>& params) {
  events_.push_back({eventName, params});
}

std::vector<std::string> MemoryAnalyticsSink::Names() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const Event& e : events_) names.push_back(e.name);
  return names;
}

}  // namespace platform
