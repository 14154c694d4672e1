/*
 * Advances scaled and unscaled time once per frame; a scale set mid-frame takes effect at the next
 * BeginFrame.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

void FrameClock::BeginFrame(float unscaledSeconds) {
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  gameTime_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frame_;
}

}  // namespace engine
