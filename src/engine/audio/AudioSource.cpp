/*
 * Play only updates state and a restart counter; one-shots are queued in the engine's AudioEvents
 * with the current listener volume.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEvents.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  ++playCount_;
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
  Engine& e = GetEngine();
  e.Audio().PlayOneShot(clip, volume_ * volumeScale, e.Device().ListenerVolume());
}

}  // namespace engine
