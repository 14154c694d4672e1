#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Sounds asked for by audio sources since the front end last drained them. The desktop audio
/// output mixes them; tests read them.
class AudioEvents {
 public:
  struct OneShot {
    std::string clip;          ///< clip name
    float volume = 1;          ///< source volume × volume scale, before the listener volume
    float listenerVolume = 1;  ///< overall listener volume when it was asked for
  };

  void PlayOneShot(std::string clip, float volume, float listenerVolume) {
    pending_.push_back({std::move(clip), volume, listenerVolume});
    ++total_;
  }
  /// Takes every pending one-shot.
  std::vector<OneShot> Drain() { return std::exchange(pending_, {}); }
  const std::vector<OneShot>& Pending() const { return pending_; }
  /// One-shots asked for since the engine started.
  std::size_t Total() const { return total_; }

 private:
  std::vector<OneShot> pending_;
  std::size_t total_ = 0;
};

}  // namespace engine
