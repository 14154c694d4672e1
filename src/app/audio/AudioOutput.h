#pragma once

#include <cstdint>
#include <string>

namespace app {

class Mixer;

/// Plays a Mixer through the SDL sound device (44.1 kHz stereo float). When there is no device (a
/// CI machine, a server) it becomes a silent null output: the game runs the same, nothing is heard.
class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  /// Opens the default device and starts pulling from mixer, which must outlive this output.
  /// Returns true with a real device, false for the null output: then one line on stderr says that
  /// sound is off and why (the sound libraries' own messages are held back), not an error.
  bool Open(Mixer& mixer);
  void Close();
  bool IsNull() const { return device_ == 0; }
  /// Stops (true) or restarts (false) pulling from the mixer; the mixer keeps its voices meanwhile.
  /// Nothing to do for the null output.
  void SetPaused(bool paused);

 private:
  // "" when the device plays, otherwise why not.
  std::string OpenDevice(Mixer& mixer);
  static void Callback(void* userdata, std::uint8_t* stream, int length);

  std::uint32_t device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace app
