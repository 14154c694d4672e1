// Costs of the bus-stop city without drawing: one 60 Hz frame with the autopilot driving, the same
// world stepped by Bullet alone, a whole level played headless, and an asynchronous load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "CityFrameRuns.h"

namespace {

using citybench::DrivenLevel;
using citybench::kFrame60;
using citybench::kLevel;

// (1) One 60 Hz engine frame of the level: the physics steps that fall in it (five frames of six
// hold one 0.02 s step), every component's hooks, delayed calls and timed sequences.
void BM_CityFrame(benchmark::State& state) {
  DrivenLevel run(kLevel);
  std::int64_t steps0 = static_cast<std::int64_t>(run.f.engine.PhysicsStepCount());
  std::int64_t steps = 0;
  for (auto _ : state) {
    if (run.Frame()) {
      state.PauseTiming();
      steps += static_cast<std::int64_t>(run.f.engine.PhysicsStepCount()) - steps0;
      run.Reopen();
      steps0 = static_cast<std::int64_t>(run.f.engine.PhysicsStepCount());
      state.ResumeTiming();
    }
  }
  steps += static_cast<std::int64_t>(run.f.engine.PhysicsStepCount()) - steps0;
  state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

// (2) The same world stepped by Bullet alone: the level's Bullet world (static colliders, trigger
// volumes, the bus body and its raycast vehicle with the autopilot's last throttle and steering) is
// stepped straight through PhysicsWorld::Native(), skipping every engine hook, the pose write-back
// and the trigger events. Steps fall on 60 Hz frames exactly as in (1). Every two game seconds the
// bodies are put back where the bus was driving, so it never ends up against a wall.
void BM_CityFrameBulletOnly(benchmark::State& state) {
  citybench::BulletOnlyRun run;
  for (auto _ : state) {
    if (run.Frame()) {
      state.PauseTiming();
      citybench::Restore(run.snap);
      state.ResumeTiming();
    }
  }
  // Every collider and body in the broadphase, and those of them in the world's own list, which
  // Bullet walks every step (fixed colliders are kept out of it).
  const auto* broadphase = static_cast<const btDbvtBroadphase*>(run.world->getBroadphase());
  state.counters["objects"] =
      static_cast<double>(broadphase->m_sets[0].m_leaves + broadphase->m_sets[1].m_leaves);
  state.counters["stepped"] = static_cast<double>(run.world->getNumCollisionObjects());
}
BENCHMARK(BM_CityFrameBulletOnly)->Unit(benchmark::kMicrosecond);

// Wall time of n frames of a run, less the untimed upkeep (a reopened level, bodies put back) that
// frame() asks for by returning true.
template <class Frame, class Upkeep>
double SecondsOf(int n, Frame&& frame, Upkeep&& upkeep) {
  using Clock = std::chrono::steady_clock;
  Clock::duration untimed{};
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < n; ++i) {
    if (!frame()) continue;
    const Clock::time_point paused = Clock::now();
    upkeep();
    untimed += Clock::now() - paused;
  }
  return std::chrono::duration<double>(Clock::now() - start - untimed).count();
}

// (1)/(2) from one process. Figures 1 and 2 are taken seconds apart, and this machine's speed drifts
// by more than the ratio's margin in that time. Here both runs exist side by side, unchanged, and
// run in alternating blocks of kBlock frames (a whole number of the 60 Hz frames' six-frame cycle of
// steps), so a drift falls on both alike. Each block is timed after kWarm untimed frames of its own
// run, which bring its data back into the caches the other run used: as in figures 1 and 2, where
// every frame follows a frame of the same run. `ratio` is the city run's total time over Bullet's,
// i.e. the ratio of the two means (`city_us`, `bullet_us`; the time is the city frame's). Not the
// median of the blocks' ratios: the level's frames differ in cost from stretch to stretch (stops,
// walking passengers), and a median of short blocks leaves its costly stretches out (it read 1.52x
// with 120-frame blocks and 1.67x with 600-frame ones, where the ratio of the means read 1.70x in
// both).
void BM_CityFrameAgainstBulletAlone(benchmark::State& state) {
  constexpr int kBlock = 120;
  constexpr int kWarm = 6;
  // The Bullet-alone run is built first, so that the game's single instances (the bus manager, the
  // interface) belong to the driven level built after it: only that level's game code runs.
  citybench::BulletOnlyRun bullet;
  DrivenLevel run(kLevel);
  auto cityFrame = [&] { return run.Frame(); };
  auto reopen = [&] { run.Reopen(); };
  auto bulletFrame = [&] { return bullet.Frame(); };
  auto putBack = [&] { citybench::Restore(bullet.snap); };
  double city = 0.0, alone = 0.0;
  for (auto _ : state) {
    SecondsOf(kWarm, cityFrame, reopen);
    const double c = SecondsOf(kBlock, cityFrame, reopen);
    SecondsOf(kWarm, bulletFrame, putBack);
    alone += SecondsOf(kBlock, bulletFrame, putBack);
    city += c;
    state.SetIterationTime(c / kBlock);
  }
  const double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ratio"] = city / alone;
  state.counters["city_us"] = city / frames * 1e6;
  state.counters["bullet_us"] = alone / frames * 1e6;
}
BENCHMARK(BM_CityFrameAgainstBulletAlone)->Iterations(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

// (3) A whole bus-stop level played by the autopilot headless in 1/60 s frames, from the open (the
// scene build is timed too) to the complete panel. Reported as game seconds per wall second.
void BM_LevelPlayedHeadless(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<NewCityLevelFixture>(/*autoplay=*/true);
    run->store.WriteInt("newwithincitylevel", level - 1);
    state.ResumeTiming();
    run->Open(level);
    const double start = run->engine.Clock().GameTime();
    AutopilotDriver* driver = run->Driver();  // looked up once: a lookup walks every component
    const bool done = run->engine.RunUntil(
        [&] {
          return run->Shown(run->Ui().lvlCompletePanel) || run->Shown(run->Ui().lvlFailPanel) ||
                 driver->GetState() == AutopilotDriver::State::kStuck;
        },
        static_cast<int>(run->Bus().timer * 60.0f) + 60, kFrame60);
    gameSeconds += run->engine.Clock().GameTime() - start;
    if (!done || !run->Shown(run->Ui().lvlCompletePanel)) state.SkipWithError("the autopilot did not finish");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelPlayedHeadless)
    ->Arg(1)
    ->Arg(kLevel)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// (4) An asynchronous load of "NewCityLevel" as the game does it: preparation (the level file) on
// the worker thread while the current scene keeps running its frames, then the activation and the
// first frame of the new scene. Timed from the request to the end of that first frame. The scene
// replaced is the city itself (the heaviest scene to tear down).
void BM_AsyncLoadNewCityLevel(benchmark::State& state) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.engine.SetLoadMode(engine::Engine::LoadMode::kWorkerThread);
  CityLevels::WithinCityLoadLevel = kLevel;
  int frames = 0;
  for (auto _ : state) {
    auto load = f.engine.LoadSceneAsync(SceneNames::kWithinCity);
    while (!load->IsDone()) {
      f.engine.Frame(kFrame60);
      ++frames;
    }
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AsyncLoadNewCityLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
