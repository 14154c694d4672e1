/*
 * Play selects a clip and applies its pose at 0; OnFrame then advances it until the time reaches
 * 1. Both share playing_, the clip's index, or -1 when idle.
 */
#include "engine/anim/Animation.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool Animation::Play(const std::string& name) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (name.empty() || clips_[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0.0f;
      lastPlayed_ = clips_[i].name;
      ++playCount_;
      if (clips_[i].pose) clips_[i].pose(Object(), 0.0f);
      return true;
    }
  }
  DebugLog::Write("Animation on \"" + Object().Name() + "\" has no clip named \"" + name + "\"");
  return false;
}

void Animation::OnFrame() {
  if (playing_ < 0) return;
  const Clip& clip = clips_[static_cast<std::size_t>(playing_)];
  time_ += GetEngine().DeltaTime();
  // At 0.5 s a 2 s clip is at 0.25; a clip without duration jumps to its end.
  float t = clip.duration > 0.0f ? time_ / clip.duration : 1.0f;
  if (t >= 1.0f) {
    t = 1.0f;
    // Cleared before the last pose, so a Play called from that pose is not cancelled.
    playing_ = -1;
  }
  if (clip.pose) clip.pose(Object(), t);
}

}  // namespace engine
