#include "app/audio/AudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "app/audio/Mixer.h"
#include "engine/core/DebugLog.h"

namespace app {

AudioOutput::~AudioOutput() {
  Close();
}

bool AudioOutput::Open(Mixer& mixer) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::DebugLog::Write(std::string("No audio device, sound is off: ") + SDL_GetError());
    return false;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = mixer.OutputRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::DebugLog::Write(std::string("No audio device, sound is off: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
}

void AudioOutput::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* mixer = static_cast<Mixer*>(userdata);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  if (mixer == nullptr) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace app
