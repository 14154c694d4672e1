#pragma once

#include <string>
#include <vector>

namespace app {

/// A mono clip of float samples in -1..1.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;  ///< samples per second
  std::vector<float> samples;
  bool loopSeamless = false;  ///< the last sample runs smoothly into the first

  double DurationSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace app
