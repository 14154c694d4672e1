#pragma once

#include <mutex>
#include <vector>

#include "app/audio/SoundClip.h"

namespace app {

/// Sums playing sources into an interleaved stereo float stream. Sources are like scene audio
/// sources: each plays one clip (looping or once) at its own volume and pitch, and can layer
/// one-shot plays on top; the listener volume scales everything. No device code: AudioOutput
/// feeds Mix() from the sound card's thread, tests call it directly.
///
/// Thread-safe: every call takes an internal lock.
class Mixer {
 public:
  explicit Mixer(int outputRate = 44100);

  /// Registers a clip and returns its id (0 upward).
  int AddClip(SoundClip clip);
  /// Makes a silent source and returns its id (0 upward). Volume 1, pitch 1.
  int AddSource();

  /// Starts clip on source from its beginning, replacing what the source played.
  void Play(int source, int clip, bool loop);
  /// Plays clip once on top of the source at volumeScale * the source volume (like a horn press).
  void PlayOneShot(int source, int clip, float volumeScale = 1.0f);
  /// Stops the source's clip and its one-shots.
  void Stop(int source);
  bool IsPlaying(int source) const;

  /// 0..1 (clamped).
  void SetVolume(int source, float volume);
  /// Playback speed factor, 0.1..4 (clamped); also raises the tone.
  void SetPitch(int source, float pitch);
  /// Overall listener volume 0..1 (clamped); default 1.
  void SetListenerVolume(float volume);
  float ListenerVolume() const;

  /// Fills frames stereo frames (2 floats each) with the mix, clipped to -1..1, and advances playback.
  void Mix(float* out, int frames);

  int OutputRate() const { return outputRate_; }

 private:
  struct Voice {
    int clip = -1;
    double position = 0.0;  ///< in clip samples
    float volumeScale = 1.0f;
    bool loop = false;
  };
  struct Source {
    Voice main;
    bool playing = false;
    std::vector<Voice> oneShots;
    float volume = 1.0f;
    float pitch = 1.0f;
  };

  bool ValidSource(int source, const char* operation) const;
  bool ValidClip(int clip, const char* operation) const;
  // Adds one voice into the mono buffer; returns false when it ran off the end of a non-looping clip.
  bool MixVoice(Voice& voice, float gain, float pitch, std::vector<float>& mono, int frames) const;

  mutable std::mutex mutex_;
  int outputRate_;
  float listenerVolume_ = 1.0f;
  std::vector<SoundClip> clips_;
  std::vector<Source> sources_;
  std::vector<float> scratch_;
};

}  // namespace app
