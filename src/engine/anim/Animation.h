#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// Plays named clips on its object. A clip is a duration and a function that poses the object for a
/// normalised time 0..1 (for example a fade that sets a canvas group's alpha). Clips advance with
/// game time; the last pose is held when a clip ends.
class Animation : public Component {
 public:
  struct Clip {
    std::string name;
    float duration = 1.0f;  ///< seconds of game time
    std::function<void(SceneObject&, float)> pose;
  };

  void AddClip(Clip clip) { clips_.push_back(std::move(clip)); }
  /// Plays the named clip from its start, or the first clip when name is empty. Unknown names write
  /// a debug log line and play nothing. Returns whether a clip started.
  bool Play(const std::string& name = {});
  void StopPlaying() { playing_ = -1; }
  bool IsPlaying() const { return playing_ >= 0; }
  /// Name of the clip last started ("" before any).
  const std::string& LastPlayed() const { return lastPlayed_; }
  int PlayCount() const { return playCount_; }

 protected:
  void OnFrame() override;

 private:
  std::vector<Clip> clips_;
  int playing_ = -1;
  float time_ = 0.0f;
  std::string lastPlayed_;
  int playCount_ = 0;
};

}  // namespace engine
