// Cost of one physics step of the test-drive scene with the bus driving.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/route/BusAutopilot.h"
#include "scenes/TestDriveScene.h"

namespace {

// One engine frame of exactly one physics step: the hooks, the simulation with the wheel rays,
// the trigger events, then the frame's own work (wheel poses, follow camera, extra wheels).
void BM_TestDriveStep(benchmark::State& state) {
  const bool autopilot = state.range(0) != 0;
  engine::Engine engine;
  engine.SetLoadMode(engine::Engine::LoadMode::kInline);
  StoreManager::selectedBus = 0;
  TestDriveScene::AddTo(engine.Catalogue());
  engine.LoadSceneNow(TestDriveScene::kName);
  const TestDriveScene::Route route = TestDriveScene::Curve();
  engine::SceneObject* bus = engine.FindWithTag("Player");
  auto* car = bus->GetComponent<engine::VehicleController>();
  auto& pilot = bus->AddComponent<BusAutopilot>();
  auto restart = [&] {
    engine.Find(route.level)->SetActive(false);
    engine.Find(route.level)->SetActive(true);
    car->Input().Release();
    if (autopilot) {
      pilot.Drive(route.path, route.mark, route.markHeading);
    } else {
      // A steady circle at part throttle: the bus never stops.
      car->Input().throttle = 0.25f;
      car->Input().wheelHeld = true;
      car->Input().wheelPosition = 1.0f;
    }
  };
  restart();
  engine.RunFrames(100, engine::Engine::kPhysicsStep);
  std::int64_t steps = 0;
  for (auto _ : state) {
    engine.Frame(engine::Engine::kPhysicsStep);
    ++steps;
    if (autopilot && pilot.GetState() != BusAutopilot::State::kDriving) {
      state.PauseTiming();
      restart();
      engine.RunFrames(10, engine::Engine::kPhysicsStep);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(steps);
  state.counters["km/h"] = car->CurrentSpeed();
}

}  // namespace

BENCHMARK(BM_TestDriveStep)->Arg(0)->ArgName("autopilot");
BENCHMARK(BM_TestDriveStep)->Arg(1)->ArgName("autopilot");

BENCHMARK_MAIN();
