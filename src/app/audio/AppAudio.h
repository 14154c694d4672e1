#pragma once

#include <future>

#include "app/audio/AudioOutput.h"
#include "app/audio/EngineTone.h"
#include "app/audio/Mixer.h"

namespace app {

/// The desktop's sounds: synthesises the click, horn, engine loop and music on a worker thread, plays
/// them through three sources (effects, engine, music) and keeps the engine tone in step with the bus.
/// Nothing is made before Start (or WaitForSounds): the music alone takes a tenth of a second of a
/// core, which a phone's launch should not share with its first frame. Music asked for before the
/// sounds are made starts as soon as they are; a click or horn before then is not heard.
class AppAudio {
 public:
  AppAudio();

  /// Starts making the sounds on a worker and opens the sound device (or the silent null output).
  /// Returns true with a real device.
  bool Start();

  void PlayClick();
  /// The horn as a one-shot at volume scale 0.8 on the effects source.
  void PlayHorn();
  /// The horn at a given volume 0..1 (a scene's one-shot carries its own volume).
  void PlayHornAt(float volume);
  /// The click at a given volume 0..1.
  void PlayClickAt(float volume);
  /// Starts or stops the music loop at the given volume 0..1 (a start waits for the music to be made).
  void SetMusic(bool on, float volume = 0.5f);
  /// Overall listener volume 0..1.
  void SetListenerVolume(float volume) { mixer_.SetListenerVolume(volume); }

  /// Once per frame: dt seconds, the bus speed in km/h and whether its engine runs. sourceVolume
  /// (0..1, default 1) scales the engine sound, as the bus's audio source volume does.
  void Step(float dt, float speedKmh, bool engineOn, float sourceVolume = 1.0f);

  /// Silences the device while the app is in the background (true) and brings the sound back
  /// (false); what was playing resumes where it stopped.
  void SetSuspended(bool suspended);
  bool Suspended() const { return suspended_; }

  Mixer& MixerForTests() { return mixer_; }
  /// Makes the sounds if not begun yet and blocks until they are made (tests).
  void WaitForSounds();
  bool SoundsReady() const { return musicClip_ >= 0; }
  bool HasDevice() const { return !output_.IsNull(); }

 private:
  Mixer mixer_;
  AudioOutput output_;
  EngineTone tone_;
  struct Clips {
    SoundClip click, horn, engine, music;
  };
  // Begins the sounds' synthesis on a worker, once.
  void MakeSounds();
  // Takes the sounds in once they are made (waiting for them with wait); starts asked-for music.
  void Poll(bool wait);
  int effects_, engine_, music_;
  int clickClip_ = -1, hornClip_ = -1, engineClip_ = -1, musicClip_ = -1;
  bool musicOn_ = false;
  bool musicPlaying_ = false;
  bool suspended_ = false;
  std::future<Clips> making_;
};

}  // namespace app
