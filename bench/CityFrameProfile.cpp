// The city-frame runs of CityFrameBench for a fixed number of frames, so that an instruction-counting
// profiler gives the same count on every run, however loaded the machine:
//
//   valgrind --tool=callgrind --toggle-collect='*Measured*' build-release/bench/CityFrameProfile engine 3000
//
// "engine" runs engine frames of the driven level (figure 1), "bullet" steps its Bullet world alone
// (figure 2). Only the Measured* functions are meant to be counted: the level build and its start-up frames
// stay outside it. It prints the frames run and the physics steps that fell in them.
//
// "pose" plays the level to its end (or FRAMES frames) and prints the bus's pose at frames 1000, 2000 and
// 2900 as exact hexadecimal floats, one hash of its pose in every frame, and one hash of the trigger
// events (enter, stay, exit) its object takes: a change that must not change play leaves all the same.
//
// "spread" times every frame of the driven level (FRAMES at most) and prints their spread and the
// frames that took more than ten times the median (timed: run it under the bench lock).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "CityFrameRuns.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace {

// Counted by the profiler: nothing here but the frames themselves.
[[gnu::noinline]] std::uint64_t MeasuredEngineFrames(citybench::DrivenLevel& run, int frames) {
  for (int i = 0; i < frames && !run.Over(); ++i) run.f.engine.Frame(citybench::kFrame60);
  return run.f.engine.PhysicsStepCount();
}

[[gnu::noinline]] void MeasuredBulletFrames(citybench::BulletOnlyRun& run, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (run.Frame()) citybench::Restore(run.snap);
  }
}

int Usage() {
  std::fputs("usage: CityFrameProfile engine|bullet|pose|spread FRAMES (FRAMES: 1..100000)\n", stderr);
  return 2;
}

std::uint64_t HashIn(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 1099511628211ull;  // FNV-1a
}

std::uint64_t HashIn(std::uint64_t h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return HashIn(h, std::uint64_t{bits});
}

// Hashes every trigger event the bus's object takes (from its hull and its sensors): the frame, the
// kind and the other collider's object.
struct TriggerEventHash : engine::Component {
  const int* frame = nullptr;
  std::uint64_t hash = 1469598103934665603ull;
  int events = 0;
  void Take(std::uint64_t kind, const engine::Collider& other) {
    hash = HashIn(hash, static_cast<std::uint64_t>(*frame) * 4 + kind);
    for (char ch : other.Object().Name()) hash = HashIn(hash, std::uint64_t{static_cast<unsigned char>(ch)});
    ++events;
  }
  void OnTriggerEnter(engine::Collider& other) override { Take(1, other); }
  void OnTriggerStay(engine::Collider& other) override { Take(2, other); }
  void OnTriggerExit(engine::Collider& other) override { Take(3, other); }
};

void PlayAndPrintPoses(int frames) {
  citybench::DrivenLevel run(citybench::kLevel);
  std::uint64_t hash = 1469598103934665603ull;
  int frame = 0;
  auto& events = run.f.Bus().Object().AddComponent<TriggerEventHash>();
  events.frame = &frame;
  for (; frame < frames && !run.Over(); ++frame) {
    run.f.engine.Frame(citybench::kFrame60);
    const engine::Vec3 p = run.f.Bus().Object().Position();
    const engine::Quat q = run.f.Bus().Object().Rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) hash = HashIn(hash, v);
    if (frame == 1000 || frame == 2000 || frame == 2900)
      std::printf("frame %d: %a %a %a / %a %a %a %a\n", frame, p.x, p.y, p.z, q.w, q.x, q.y, q.z);
  }
  std::printf("pose: %d frames, game time %.4f s%s, pose hash %016llx\n", frame,
              run.f.engine.Clock().GameTime(), run.Over() ? " (level over)" : "",
              static_cast<unsigned long long>(hash));
  std::printf("trigger events on the bus: %d, hash %016llx\n", events.events,
              static_cast<unsigned long long>(events.hash));
}

// Times each frame of the driven level on its own (wall clock) and prints how they spread: the few
// frames of a stop's events that cost tens of ordinary frames, and their share of the mean.
void PrintFrameSpread(int frames) {
  citybench::DrivenLevel run(citybench::kLevel);
  std::vector<double> us;
  for (int i = 0; i < frames && !run.Over(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    run.f.engine.Frame(citybench::kFrame60);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  if (us.empty()) return;
  std::vector<double> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  double total = 0.0, spikes = 0.0;
  for (double t : us) {
    total += t;
    if (t > 3.0 * median) spikes += t - median;
  }
  std::printf(
      "spread: %zu frames, mean %.2f us, median %.2f, 90th %.2f, 99th %.2f, largest %.1f; frames over 3x "
      "the median add %.1f %% of the total\n",
      us.size(), total / static_cast<double>(us.size()), median, sorted[us.size() * 9 / 10],
      sorted[us.size() * 99 / 100], sorted.back(), 100.0 * spikes / total);
  for (std::size_t i = 0; i < us.size(); ++i) {
    if (us[i] > 10.0 * median) std::printf("  frame %zu: %.1f us\n", i, us[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string_view mode = argv[1];
  int frames = 0;
  const char* end = argv[2] + std::strlen(argv[2]);
  if (auto [p, ec] = std::from_chars(argv[2], end, frames); ec != std::errc{} || p != end) return Usage();
  if (frames < 1 || frames > 100000) return Usage();
  if (mode == "engine") {
    citybench::DrivenLevel run(citybench::kLevel);
    const std::uint64_t steps0 = run.f.engine.PhysicsStepCount();
    const std::uint64_t steps = MeasuredEngineFrames(run, frames) - steps0;
    const double game = run.f.engine.Clock().GameTime();
    std::printf("engine: %d frames asked, %llu physics steps, game time %.2f s%s\n", frames,
                static_cast<unsigned long long>(steps), game, run.Over() ? " (level over)" : "");
  } else if (mode == "bullet") {
    citybench::BulletOnlyRun run;
    MeasuredBulletFrames(run, frames);
    const auto* broadphase = static_cast<const btDbvtBroadphase*>(run.world->getBroadphase());
    std::printf("bullet: %d frames, %d collision objects, %d of them in the world's list\n", frames,
                broadphase->m_sets[0].m_leaves + broadphase->m_sets[1].m_leaves,
                run.world->getNumCollisionObjects());
  } else if (mode == "pose") {
    PlayAndPrintPoses(frames);
  } else if (mode == "spread") {
    PrintFrameSpread(frames);
  } else {
    return Usage();
  }
  return 0;
}
