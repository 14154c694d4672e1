// Costs of the bus-stop city without drawing: one 60 Hz frame with the autopilot driving, the same
// world stepped by Bullet alone, a whole level played headless, and an asynchronous load.
#include <benchmark/benchmark.h>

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
    run.f.engine.Frame(kFrame60);
    if (run.Over()) {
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
