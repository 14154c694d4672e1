#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace app {

class AppAudio;

/// Hears the engine's audio for the desktop mixer. The desktop synthesises four sounds, so every
/// clip name is heard as the nearest of them: a name containing "horn" as the horn, "music" as the
/// music loop, a looping clip containing "engine" as the engine sound; every other clip as the
/// click (case ignored). A vehicle's engine loop (on the object of a vehicle controller) follows
/// that controller's speed and engine state whenever it is not paused.
class SceneSound {
 public:
  enum class Kind { kClick, kHorn, kMusic, kEngine };

  /// What the scene asks to be heard this frame.
  struct Plan {
    bool music = false;        ///< a music source is playing
    float musicVolume = 0.0f;  ///< its volume
    bool engine = false;       ///< an engine source is playing
    float engineVolume = 0.0f;
    float speedKmh = 0.0f;  ///< of the vehicle controller on the engine source's object
    bool engineOn = false;  ///< that controller's engine runs
    struct Effect {
      Kind kind = Kind::kClick;
      float volume = 1.0f;
    };
    std::vector<Effect> effects;  ///< one-shots asked for and clips started since the last Collect
    float listenerVolume = 1.0f;
  };

  static Kind Classify(const std::string& clip, bool loop);

  /// Reads the active, enabled audio sources and drains the engine's one-shots. A source counts as
  /// started when its play count changed since the last Collect (or it is new and has played).
  Plan Collect(engine::Engine& engine);
  /// Plays the plan on the desktop's audio for a frame of dt seconds.
  static void Apply(const Plan& plan, AppAudio& audio, float dt);

 private:
  std::unordered_map<const engine::AudioSource*, unsigned> playCounts_;
};

}  // namespace app
