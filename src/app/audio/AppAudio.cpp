#include "app/audio/AppAudio.h"

#include "app/audio/SoundSynth.h"

#include <algorithm>

namespace app {

AppAudio::AppAudio()
    : mixer_(44100),
      clickClip_(mixer_.AddClip(SoundSynth::Click())),
      hornClip_(mixer_.AddClip(SoundSynth::Horn())),
      engineClip_(mixer_.AddClip(SoundSynth::EngineLoop())),
      musicClip_(mixer_.AddClip(SoundSynth::MusicLoop())),
      effects_(mixer_.AddSource()),
      engine_(mixer_.AddSource()),
      music_(mixer_.AddSource()) {
  mixer_.SetVolume(engine_, 0.0f);
  mixer_.Play(engine_, engineClip_, true);
}

bool AppAudio::Start() {
  return output_.Open(mixer_);
}

void AppAudio::PlayClick() {
  mixer_.PlayOneShot(effects_, clickClip_);
}

void AppAudio::PlayHorn() {
  PlayHornAt(0.8f);
}

void AppAudio::PlayHornAt(float volume) {
  mixer_.PlayOneShot(effects_, hornClip_, volume);
}

void AppAudio::PlayClickAt(float volume) {
  mixer_.PlayOneShot(effects_, clickClip_, volume);
}

void AppAudio::SetMusic(bool on, float volume) {
  mixer_.SetVolume(music_, volume);
  if (on && !musicOn_) mixer_.Play(music_, musicClip_, true);
  if (!on && musicOn_) mixer_.Stop(music_);
  musicOn_ = on;
}

void AppAudio::Step(float dt, float speedKmh, bool engineOn, float sourceVolume) {
  tone_.Step(dt, speedKmh, engineOn);
  mixer_.SetPitch(engine_, tone_.Pitch());
  mixer_.SetVolume(engine_, tone_.Volume() * std::clamp(sourceVolume, 0.0f, 1.0f));
}

}  // namespace app
