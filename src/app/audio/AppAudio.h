#pragma once

#include "app/audio/AudioOutput.h"
#include "app/audio/EngineTone.h"
#include "app/audio/Mixer.h"

namespace app {

/// The desktop's sounds: synthesises the click, horn, engine loop and music at start-up, plays them
/// through three sources (effects, engine, music) and keeps the engine tone in step with the bus.
class AppAudio {
 public:
  AppAudio();

  /// Opens the sound device (or the silent null output). Returns true with a real device.
  bool Start();

  void PlayClick();
  /// The horn as a one-shot at volume scale 0.8 on the effects source.
  void PlayHorn();
  /// The horn at a given volume 0..1 (a scene's one-shot carries its own volume).
  void PlayHornAt(float volume);
  /// The click at a given volume 0..1.
  void PlayClickAt(float volume);
  /// Starts or stops the music loop at the given volume 0..1.
  void SetMusic(bool on, float volume = 0.5f);
  /// Overall listener volume 0..1.
  void SetListenerVolume(float volume) { mixer_.SetListenerVolume(volume); }

  /// Once per frame: dt seconds, the bus speed in km/h and whether its engine runs. sourceVolume
  /// (0..1, default 1) scales the engine sound, as the bus's audio source volume does.
  void Step(float dt, float speedKmh, bool engineOn, float sourceVolume = 1.0f);

  Mixer& MixerForTests() { return mixer_; }
  bool HasDevice() const { return !output_.IsNull(); }

 private:
  Mixer mixer_;
  AudioOutput output_;
  EngineTone tone_;
  int clickClip_, hornClip_, engineClip_, musicClip_;
  int effects_, engine_, music_;
  bool musicOn_ = false;
};

}  // namespace app
