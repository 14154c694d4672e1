/*
 * Simulates a video ad network whose clock moves only through Tick. Start-up runs first, then
 * finished loads fill ready_. Show hands a ready placement to the shared screen, whose closing
 * callback becomes the caller's result.
 */
#include "platform/ads/DesktopVideoAdNetwork.h"

#include "engine/core/DebugLog.h"

namespace platform {

void DesktopVideoAdNetwork::Initialize(const std::string& gameId) {
  if (initialized_ || initLeft_) return;
  gameId_ = gameId;
  initLeft_ = initSeconds_;
  // A start-up time of zero finishes here, without waiting for a frame.
  Tick(0.0);
}

void DesktopVideoAdNetwork::Load(const std::string& placement) {
  if (IsReady(placement)) return;
  loads_.Start(placement, loadSeconds_);
}

void DesktopVideoAdNetwork::Show(const std::string& placement) {
  Show(placement, {});
}

void DesktopVideoAdNetwork::Show(const std::string& placement, std::function<void(VideoResult)> onResult) {
  auto report = [onResult](VideoResult result) {
    if (onResult) onResult(result);
  };
  if (!IsReady(placement) ||
      !screen_.Present(PresentedAdKind::kVideo, placement, presentSeconds_, [report](bool ranToEnd) {
        report(ranToEnd ? VideoResult::kFinished : VideoResult::kSkipped);
      })) {
    report(VideoResult::kFailed);
    return;
  }
  ready_.erase(placement);
}

void DesktopVideoAdNetwork::Tick(double seconds) {
  if (initLeft_) {
    *initLeft_ -= seconds;
    // The tolerance absorbs rounding from repeated subtraction, so a start-up of 0.5 ticked by 0.1
    // ends on the fifth tick.
    if (*initLeft_ > 1e-9) return;
    initLeft_.reset();
    initialized_ = true;
  }
  // The tick that ends start-up also counts in full toward the loads.
  if (!initialized_) return;
  for (const std::string& placement : loads_.Advance(seconds)) {
    if (failure_) {
      engine::DebugLog::Write("Video ad placement " + placement + " failed to load: " + *failure_);
    } else {
      ready_.insert(placement);
    }
  }
}

}  // namespace platform
