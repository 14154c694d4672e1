#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Plays a named clip (music, engine, a horn) through the front end's audio output. What is heard is
/// the clip × volume × the overall listener volume.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clip, float volume = 1.0f, bool loop = false)
      : clip_(std::move(clip)), volume_(volume), loop_(loop) {}

  const std::string& Clip() const { return clip_; }
  void SetClip(std::string clip) { clip_ = std::move(clip); }
  /// Volume 0..1 (default 1); clamped.
  float Volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  /// Starts (or restarts) the clip.
  void Play();
  /// Pauses; Play resumes from the start, UnPause from where it stopped.
  void Pause() {
    playing_ = false;
    paused_ = true;
  }
  void UnPause() {
    if (paused_) {
      playing_ = true;
      paused_ = false;
    }
  }
  void Stop() {
    playing_ = false;
    paused_ = false;
  }
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  /// Number of Play calls (restarts), for the front end to notice a restart.
  unsigned PlayCount() const { return playCount_; }
  /// Plays clip once over whatever is playing, at volume × volumeScale.
  void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);

 private:
  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  unsigned playCount_ = 0;
};

}  // namespace engine
