/*
 * Connects a Mixer to an SDL device, which pulls sound from it on SDL's audio thread. Opening
 * closes any earlier device, starts the audio subsystem, then opens and unpauses the device. An
 * empty reason means success; any other is reported once. SDL keeps only the mixer's address, so
 * the mixer must outlive the open device.
 */
#include "app/audio/AudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/audio/Mixer.h"
#include "engine/core/DebugLog.h"

namespace app {

namespace {

// The sound libraries under SDL write their own complaints to stderr while they look for a device
// (a dozen lines on a machine without one); the game says once what happened instead.
class QuietStderr {
 public:
  // Flushing first sends text already buffered to the real stderr. The redirection happens only if
  // the old descriptor was saved, since it could not be undone otherwise. It covers the whole
  // process, other threads included.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushed before the restore, so text buffered while muted goes to /dev/null too.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

void SayNoSound(const std::string& why) {
  std::fprintf(stderr, "busroute: sound is off: %s\n", why.c_str());
  engine::DebugLog::Write("Sound is off: " + why);
}

}  // namespace

AudioOutput::~AudioOutput() {
  Close();
}

bool AudioOutput::Open(Mixer& mixer) {
  Close();
  std::string why;
  {
    // The inner block restores stderr before SayNoSound runs; without it the message would be
    // swallowed as well.
    QuietStderr quiet;
    why = OpenDevice(mixer);
  }
  if (!why.empty()) SayNoSound(why);
  return why.empty();
}

std::string AudioOutput::OpenDevice(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return std::string("the sound system did not start (") + SDL_GetError() + ")";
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
  // With no changes allowed, SDL converts to the hardware's format itself, so the callback can
  // count on stereo floats at the mixer's rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::string why = std::string("no sound device could be opened (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return why;
  }
  // SDL opens devices paused; the callback does not run until this call.
  SDL_PauseAudioDevice(device_, 0);
  return {};
}

void AudioOutput::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::Close() {
  // The device goes before its subsystem. Clearing both fields makes a second Close, such as the
  // destructor's, do nothing.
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
  // A frame is two 4-byte floats, so 8192 bytes are 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  if (mixer == nullptr) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace app
