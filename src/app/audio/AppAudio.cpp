/*
 * Moves sounds from a worker thread into the mixer and starts them from the caller's thread. The
 * worker only fills a set of clips; Poll hands them to the mixer once they are ready. The play,
 * music and step calls all poll first or last, so no separate loading step is needed.
 */
#include "app/audio/AppAudio.h"

#include <algorithm>
#include <chrono>

#include "app/audio/SoundSynth.h"

namespace app {

// The source ids come from mixer_, which must therefore stay declared before them. The engine
// source starts silent, and Step raises it.
AppAudio::AppAudio()
    : mixer_(44100), effects_(mixer_.AddSource()), engine_(mixer_.AddSource()), music_(mixer_.AddSource()) {
  mixer_.SetVolume(engine_, 0.0f);
}

void AppAudio::MakeSounds() {
  // A valid future means the work is under way. Poll's get() makes it invalid again, so from then
  // on the music clip's id is what prevents a second synthesis.
  if (making_.valid() || musicClip_ >= 0) return;
  making_ = std::async(std::launch::async, [] {
    // The music's notes stay below 800 Hz: at half the output rate it takes half the memory and
    // half the synthesis, and the mixer's interpolation leaves nothing audible behind.
    constexpr int kMusicRate = 22050;
    return Clips{SoundSynth::Click(), SoundSynth::Horn(), SoundSynth::EngineLoop(),
                 SoundSynth::MusicLoop(kMusicRate)};
  });
}

bool AppAudio::Start() {
  MakeSounds();
  return output_.Open(mixer_);
}

void AppAudio::SetSuspended(bool suspended) {
  suspended_ = suspended;
  output_.SetPaused(suspended);
}

void AppAudio::Poll(bool wait) {
  // A zero wait only asks whether the worker is done, so a frame is not held up; with wait set,
  // get() blocks instead.
  if (musicClip_ < 0 && making_.valid() &&
      (wait || making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
    Clips clips = making_.get();
    clickClip_ = mixer_.AddClip(std::move(clips.click));
    hornClip_ = mixer_.AddClip(std::move(clips.horn));
    engineClip_ = mixer_.AddClip(std::move(clips.engine));
    musicClip_ = mixer_.AddClip(std::move(clips.music));
    mixer_.Play(engine_, engineClip_, true);
  }
  // musicPlaying_ keeps repeated polls from restarting the loop from its beginning.
  if (musicOn_ && !musicPlaying_ && musicClip_ >= 0) {
    mixer_.Play(music_, musicClip_, true);
    musicPlaying_ = true;
  }
}

void AppAudio::WaitForSounds() {
  MakeSounds();
  Poll(true);
}

void AppAudio::PlayClick() {
  PlayClickAt(1.0f);
}

void AppAudio::PlayHorn() {
  PlayHornAt(0.8f);
}

void AppAudio::PlayHornAt(float volume) {
  Poll(false);
  if (hornClip_ >= 0) mixer_.PlayOneShot(effects_, hornClip_, volume);
}

void AppAudio::PlayClickAt(float volume) {
  Poll(false);
  if (clickClip_ >= 0) mixer_.PlayOneShot(effects_, clickClip_, volume);
}

void AppAudio::SetMusic(bool on, float volume) {
  mixer_.SetVolume(music_, volume);
  if (!on && musicPlaying_) mixer_.Stop(music_);
  if (!on) musicPlaying_ = false;
  musicOn_ = on;
  Poll(false);
}

void AppAudio::Step(float dt, float speedKmh, bool engineOn, float sourceVolume) {
  Poll(false);
  tone_.Step(dt, speedKmh, engineOn);
  mixer_.SetPitch(engine_, tone_.Pitch());
  mixer_.SetVolume(engine_, tone_.Volume() * std::clamp(sourceVolume, 0.0f, 1.0f));
}

}  // namespace app
