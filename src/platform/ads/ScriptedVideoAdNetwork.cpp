/*
 * Logs shows that want a result and holds the latest callback until a test ends the show.
 */
#include "platform/ads/ScriptedVideoAdNetwork.h"

#include <utility>

namespace platform {

void ScriptedVideoAdNetwork::Show(const std::string& placement, std::function<void(VideoResult)> onResult) {
  log_.Add("ShowWithResult", placement);
  pendingResult_ = std::move(onResult);
}

void ScriptedVideoAdNetwork::SetReady(const std::string& placement, bool ready) {
  if (ready) {
    ready_.insert(placement);
  } else {
    ready_.erase(placement);
  }
}

bool ScriptedVideoAdNetwork::FinishShow(VideoResult result) {
  // Emptied before the call, so a callback that starts another show keeps its new pending result.
  auto callback = std::exchange(pendingResult_, {});
  if (!callback) return false;
  callback(result);
  return true;
}

}  // namespace platform
