/*
 * Mixes clips into stereo output by stepping a fractional read position through each playing
 * voice. Control calls only change source state under the mutex; Mix takes the same mutex, sums
 * the voices into a mono scratch buffer, then clamps and copies it to both channels. Clips and
 * sources are only ever appended, so an id stays valid once handed out, and a call with an unknown
 * id is logged and otherwise ignored.
 */
#include "app/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/DebugLog.h"

namespace app {

Mixer::Mixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

int Mixer::AddClip(SoundClip clip) {
  std::lock_guard lock(mutex_);
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size()) - 1;
}

int Mixer::AddSource() {
  std::lock_guard lock(mutex_);
  sources_.emplace_back();
  return static_cast<int>(sources_.size()) - 1;
}

// The caller must already hold mutex_, as this reads sources_ without locking; the mutex is not
// recursive, so locking here would break the callers.
bool Mixer::ValidSource(int source, const char* operation) const {
  if (source >= 0 && static_cast<std::size_t>(source) < sources_.size()) return true;
  engine::DebugLog::Write(std::string("Mixer ") + operation + ": no audio source " + std::to_string(source));
  return false;
}

bool Mixer::ValidClip(int clip, const char* operation) const {
  if (clip >= 0 && static_cast<std::size_t>(clip) < clips_.size()) return true;
  engine::DebugLog::Write(std::string("Mixer ") + operation + ": no clip " + std::to_string(clip));
  return false;
}

void Mixer::Play(int source, int clip, bool loop) {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "Play") || !ValidClip(clip, "Play")) return;
  Source& s = sources_[static_cast<std::size_t>(source)];
  // Only the main voice is replaced; one-shots already layered on the source play on.
  s.main = Voice{clip, 0.0, 1.0f, loop};
  s.playing = true;
}

void Mixer::PlayOneShot(int source, int clip, float volumeScale) {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "PlayOneShot") || !ValidClip(clip, "PlayOneShot")) return;
  // The scale has no upper limit, so 2 on a source at volume 0.5 plays at full gain. Pitch is not
  // stored in the voice: the source's current pitch applies while it sounds.
  sources_[static_cast<std::size_t>(source)].oneShots.push_back(
      Voice{clip, 0.0, std::max(volumeScale, 0.0f), false});
}

void Mixer::Stop(int source) {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "Stop")) return;
  Source& s = sources_[static_cast<std::size_t>(source)];
  s.playing = false;
  s.oneShots.clear();
}

bool Mixer::IsPlaying(int source) const {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "IsPlaying")) return false;
  const Source& s = sources_[static_cast<std::size_t>(source)];
  return s.playing || !s.oneShots.empty();
}

void Mixer::SetVolume(int source, float volume) {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "SetVolume")) return;
  sources_[static_cast<std::size_t>(source)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPitch(int source, float pitch) {
  std::lock_guard lock(mutex_);
  if (!ValidSource(source, "SetPitch")) return;
  sources_[static_cast<std::size_t>(source)].pitch = std::clamp(pitch, 0.1f, 4.0f);
}

void Mixer::SetListenerVolume(float volume) {
  std::lock_guard lock(mutex_);
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::ListenerVolume() const {
  std::lock_guard lock(mutex_);
  return listenerVolume_;
}

bool Mixer::MixVoice(Voice& voice, float gain, float pitch, std::vector<float>& mono, int frames) const {
  const SoundClip& clip = clips_[static_cast<std::size_t>(voice.clip)];
  const auto length = static_cast<double>(clip.samples.size());
  // An empty clip ends at once, even when looping, since there is no sample to index.
  if (length < 1.0) return false;
  // Clip samples per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz output gives 2 * 22050
  // / 44100 = 1.
  const double step = pitch * static_cast<double>(clip.sampleRate) / outputRate_;
  for (int i = 0; i < frames; ++i) {
    if (voice.position >= length) {
      if (!voice.loop) return false;
      // The remainder keeps the overshoot, so position 100.4 in a 100-sample loop becomes 0.4 and
      // the wrap loses no time.
      voice.position = std::fmod(voice.position, length);
    }
    // Linear interpolation between neighbouring samples; a loop wraps to its start.
    const auto index = static_cast<std::size_t>(voice.position);
    const double frac = voice.position - static_cast<double>(index);
    std::size_t next = index + 1;
    // Without a loop the last sample is its own neighbour, which avoids reading past the end.
    if (next >= clip.samples.size()) next = voice.loop ? 0 : index;
    const double s = clip.samples[index] * (1.0 - frac) + clip.samples[next] * frac;
    mono[static_cast<std::size_t>(i)] += static_cast<float>(s) * gain;
    voice.position += step;
  }
  // A one-off clip that ends exactly with this buffer is reported finished now, not one buffer
  // later.
  return voice.loop || voice.position < length;
}

void Mixer::Mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  std::lock_guard lock(mutex_);
  scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
  for (Source& s : sources_) {
    // Playback advances even at zero volume, as a muted source keeps its place.
    if (s.playing) s.playing = MixVoice(s.main, s.volume * listenerVolume_, s.pitch, scratch_, frames);
    std::erase_if(s.oneShots, [&](Voice& v) {
      return !MixVoice(v, s.volume * v.volumeScale * listenerVolume_, s.pitch, scratch_, frames);
    });
  }
  for (int i = 0; i < frames; ++i) {
    // Clamping waits until the whole sum is known, so voices of 0.8 and -0.5 give 0.3, while 0.8
    // and 0.7 are cut to 1.
    const float v = std::clamp(scratch_[static_cast<std::size_t>(i)], -1.0f, 1.0f);
    out[2 * i] = v;
    out[2 * i + 1] = v;
  }
}

}  // namespace app
