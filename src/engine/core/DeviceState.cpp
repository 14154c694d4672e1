/*
 * Records each requested link, then passes it to the opener, or logs it when none is set.
 */
#include "engine/core/DeviceState.h"

#include "engine/core/DebugLog.h"

namespace engine {

void DeviceState::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  if (urlOpener_) {
    urlOpener_(url);
  } else {
    DebugLog::Write("Open link: " + url);
  }
}

}  // namespace engine
