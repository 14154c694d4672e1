/*
 * Reduces the engine's audio sources to a per-frame plan and plays that plan through AppAudio.
 * Collect compares play counts with those kept from its previous call to find newly started clips,
 * then adds the drained one-shots. Apply holds no state and passes the plan on, so each plan
 * should be applied once or its effects sound again.
 */
#include "app/audio/SceneSound.h"

#include <algorithm>
#include <cctype>

#include "app/audio/AppAudio.h"
#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"

namespace app {

namespace {

// Only the text is lowercased, so word must be given in lower case.
bool Contains(const std::string& text, const char* word) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(word) != std::string::npos;
}

}  // namespace

// The order decides mixed names: "Horn_Music" is a horn. An "engine" clip that does not loop falls
// through to the click.
SceneSound::Kind SceneSound::Classify(const std::string& clip, bool loop) {
  if (Contains(clip, "horn")) return Kind::kHorn;
  if (Contains(clip, "music")) return Kind::kMusic;
  if (loop && Contains(clip, "engine")) return Kind::kEngine;
  return Kind::kClick;
}

SceneSound::Plan SceneSound::Collect(engine::Engine& engine) {
  Plan plan;
  plan.listenerVolume = engine.Device().ListenerVolume();
  std::unordered_map<const engine::AudioSource*, unsigned> seen;
  for (engine::AudioSource* s : engine.FindComponents<engine::AudioSource>()) {
    if (!s->Enabled()) continue;
    const unsigned count = s->PlayCount();
    const auto before = playCounts_.find(s);
    const bool started = before == playCounts_.end() ? count > 0 : before->second != count;
    seen[s] = count;
    const Kind kind = Classify(s->Clip(), s->Loop());
    if (kind == Kind::kMusic && s->IsPlaying()) {
      plan.music = true;
      // Several playing music sources become one loop at the loudest one's volume.
      plan.musicVolume = std::max(plan.musicVolume, s->Volume());
    } else if (kind == Kind::kEngine && !plan.engine) {
      // A vehicle's engine loop sounds whenever its engine runs, as the vehicle controller's own
      // sound, unless the game paused it; any other engine loop only while it plays.
      const auto* car = s->Object().GetComponent<engine::VehicleController>();
      if (car != nullptr ? !s->IsPaused() : s->IsPlaying()) {
        plan.engine = true;
        plan.engineVolume = s->Volume();
        plan.speedKmh = car != nullptr ? car->CurrentSpeed() : 0.0f;
        // An engine loop without a vehicle counts as running at speed 0.
        plan.engineOn = car == nullptr || car->EngineRunning();
      }
    } else if (started && !s->Loop() && s->IsPlaying()) {
      plan.effects.push_back({kind, s->Volume()});
    }
  }
  // Replacing the map drops sources that are gone or disabled. One that returns with a count above
  // 0 is then treated as new.
  playCounts_ = std::move(seen);
  for (const auto& shot : engine.Audio().Drain())
    plan.effects.push_back({Classify(shot.clip, false), shot.volume});
  return plan;
}

void SceneSound::Apply(const Plan& plan, AppAudio& audio, float dt) {
  audio.SetListenerVolume(plan.listenerVolume);
  audio.SetMusic(plan.music, plan.musicVolume);
  audio.Step(dt, plan.speedKmh, plan.engine && plan.engineOn, plan.engine ? plan.engineVolume : 0.0f);
  for (const auto& e : plan.effects) {
    if (e.kind == Kind::kHorn) {
      audio.PlayHornAt(e.volume);
    } else {
      audio.PlayClickAt(e.volume);
    }
  }
}

}  // namespace app
