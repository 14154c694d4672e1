// The bus-stop city drawn through the desktop front end (needs an X display; scripts/bench.sh starts
// Xvfb with Mesa's software renderer): the rendered frame at each quality level, and launch to the
// first playable frame of the game itself with the peak memory of that process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/render/GlHeaders.h"
#include "app/render/GlRenderer.h"
#include "app/render/SceneTextures.h"
#include "app/scene/RearMirror.h"
#include "app/scene/SceneRenderAdapter.h"
#include "app/window/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/DrivingControls.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/Autoplay.h"
#include "game/route/BusManager.h"
#include "game/state/SceneNames.h"
#include "scenes/AssetPaths.h"
#include "scenes/CarryOverObjects.h"
#include "scenes/GameServices.h"
#include "scenes/NewCityLevelScene.h"

namespace {

// CPU time of every thread of this process (the software rasteriser's included), in milliseconds:
// steadier than wall time when other work shares the machine.
double CpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}
double ProcessCpuMs() {
  return CpuMs(RUSAGE_SELF);
}
// CPU time of the calling thread alone. On the software renderer the main thread runs every draw's
// vertex stage, triangle set-up and binning, which no rasteriser thread takes over.
double ThreadCpuMs() {
  return CpuMs(RUSAGE_THREAD);
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLevel = 3;
constexpr float kFrame60 = 1.0f / 60.0f;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The game as the desktop front end starts it: window, renderer, services in a fresh data
// directory, carry-over objects and the bus-stop level with the autopilot driving.
struct DesktopCity {
  app::SdlWindow window;
  std::unique_ptr<app::GlRenderer> renderer;
  std::map<std::string, int> textures;
  std::unique_ptr<app::SceneRenderAdapter> adapter;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<engine::Engine> engine;
  app::RenderFrame frame;
  std::string error;

  bool Open(const std::filesystem::path& dataDir) {
    app::SdlWindow::Options wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    if (!window.Open(wo)) return Fail("no window: " + window.Error());
    renderer = std::make_unique<app::GlRenderer>();
    if (!renderer->Init(kFont, std::filesystem::exists(kBoldFont) ? kBoldFont : ""))
      return Fail("the renderer did not start");
    textures = app::SceneTextures::Create(*renderer);
    adapter = std::make_unique<app::SceneRenderAdapter>([this](const std::string& name) {
      auto it = textures.find(name);
      return it == textures.end() ? -1 : it->second;
    });
    services = std::make_unique<GameServices>(GameServices::Options{dataDir, false, true});
    engine = std::make_unique<engine::Engine>();
    services->ProvideTo(*engine);
    engine->SetLoadMode(engine::Engine::LoadMode::kInline);
    Autoplay::enabled = true;
    CarryOverObjects::Create(*engine, AssetPaths::File("ads.json"));
    NewCityLevelScene::AddTo(engine->Catalogue(), {.autoplay = true, .levelFile = {}});
    services->Store().WriteInt("newwithincitylevel", kLevel - 1);
    CityLevels::WithinCityLoadLevel = kLevel;
    engine->LoadScene(SceneNames::kWithinCity);
    return true;
  }
  bool Fail(const std::string& what) {
    error = what;
    return false;
  }
  // One frame as the game loop runs it: the engine, the ad stand-ins, filling and drawing (the rear
  // mirror too when it is shown), the swap.
  void Frame() {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    engine->Frame(kFrame60);
    services->TickAds(kFrame60);
    // The renderer follows the device's quality level, as in the game loop.
    if (renderer->Quality().level != engine->Device().QualityLevel())
      renderer->SetQuality(engine->Device().QualityLevel());
    const auto t1 = Clock::now();
    adapter->Fill(*engine, frame, kWidth, kHeight);
    const auto t2 = Clock::now();
    app::RearMirror::AddTo(frame, *engine, *adapter, kWidth, kHeight, services->GameSuspended());
    frame.continuity = app::SceneRenderAdapter::ContinuityOf(*engine, services->GameSuspended(), false);
    renderer->Render(frame, kWidth, kHeight);
    const auto t3 = Clock::now();
    window.SwapBuffers();
    const auto t4 = Clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    engineMs += ms(t0, t1);
    fillMs += ms(t1, t2);
    renderMs += ms(t2, t3);
    swapMs += ms(t3, t4);
  }
  // Wall milliseconds spent in each part of Frame, summed.
  double engineMs = 0, fillMs = 0, renderMs = 0, swapMs = 0;
  // The bus is shown and its controller takes input.
  bool Drivable() {
    auto* car = engine->FindComponent<engine::VehicleController>();
    return BusManager::instance != nullptr && car != nullptr && car->IsActiveAndEnabled();
  }
  ~DesktopCity() {
    engine.reset();
    services.reset();
    adapter.reset();
    renderer.reset();
    window.Close();
  }
};

std::filesystem::path FreshDataDir(const std::string& what) {
  auto dir =
      std::filesystem::temp_directory_path() / ("busroute-bench-" + what + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// (5) The rendered frame at 1280 x 720: the whole game-loop frame with the autopilot driving
// (engine, adapter fill, drawing, swap; glFinish so the software rasteriser's work is counted),
// with the rear-view mirror shown as after a press of MIRROR (every level starts with it hidden).
// Without it, the same frame tells what the mirror's pass costs.
void RenderedFrame(benchmark::State& state, bool mirror) {
  const int quality = static_cast<int>(state.range(0));
  const auto dir = FreshDataDir("render");
  {
    DesktopCity city;
    if (!city.Open(dir)) {
      state.SkipWithError(city.error.c_str());
      return;
    }
    city.engine->Device().SetQualityLevel(quality);
    for (int i = 0; i < 120; ++i) city.Frame();
    if (mirror) {
      auto* controls = city.engine->FindComponent<DrivingControls>();
      if (controls == nullptr) {
        state.SkipWithError("the level has no driving controls to show the mirror");
        return;
      }
      if (!controls->backMirrorBool) controls->EnableDisableBackMirror();
      for (int i = 0; i < 10; ++i) city.Frame();
      if (!city.adapter->Ui().MirrorRect()) {
        state.SkipWithError("the mirror's panel did not show");
        return;
      }
    }
    city.engineMs = city.fillMs = city.renderMs = city.swapMs = 0;
    const double cpu0 = ProcessCpuMs();
    const double main0 = ThreadCpuMs();
    for (auto _ : state) {
      city.Frame();
      glFinish();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / n;
    state.counters["main_cpu_ms"] = (ThreadCpuMs() - main0) / n;
    state.counters["engine_ms"] = city.engineMs / n;
    state.counters["fill_ms"] = city.fillMs / n;
    state.counters["draw_ms"] = city.renderMs / n;
    state.counters["swap_ms"] = city.swapMs / n;
    state.counters["draw_calls"] = city.renderer->LastDrawCalls();
    state.counters["triangles"] = static_cast<double>(city.renderer->LastTriangles());
    state.counters["meshes"] = static_cast<double>(city.frame.meshes.size());
    // The shadow maps' triangles by detail level (static map: its last redraw).
    const auto& still = city.renderer->StaticShadowTriangles();
    const auto& moving = city.renderer->MovingShadowTriangles();
    state.counters["shadow_near_tris"] = static_cast<double>(still.nearVersion + moving.nearVersion);
    state.counters["shadow_single_tris"] = static_cast<double>(still.single + moving.single);
    state.counters["shadow_far_left_out"] = static_cast<double>(still.farLeftOut + moving.farLeftOut);
    int spheres = 0, cylinders = 0;
    for (const auto& m : city.frame.meshes) {
      spheres += m.shape == app::MeshShape::kSphere;
      cylinders += m.shape == app::MeshShape::kCylinder;
    }
    state.counters["spheres"] = spheres;
    state.counters["cylinders"] = cylinders;
  }
  std::filesystem::remove_all(dir);
}
void BM_RenderedFrame(benchmark::State& state) {
  RenderedFrame(state, true);
}
void BM_RenderedFrameWithoutMirror(benchmark::State& state) {
  RenderedFrame(state, false);
}
// Both at each quality a player can choose.
void AtEachQuality(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(3)->Arg(5)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_RenderedFrame)->Apply(AtEachQuality);
BENCHMARK(BM_RenderedFrameWithoutMirror)->Apply(AtEachQuality);

// The machine's floor, in the same run as the rendered frames: the window cleared and presented
// with nothing drawn (kind 0), and the quality-3 path (scaled target, sky, blit to the window)
// with no geometry and no interface (kind 1). Each rendered figure is read against these.
void BM_FloorFrame(benchmark::State& state) {
  const bool scaledPath = state.range(0) == 1;
  app::SdlWindow window;
  app::SdlWindow::Options wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.vsync = false;
  if (!window.Open(wo)) {
    state.SkipWithError(("no window: " + window.Error()).c_str());
    return;
  }
  {
    app::GlRenderer renderer;
    if (!renderer.Init(kFont, "")) {
      state.SkipWithError("the renderer did not start");
      return;
    }
    renderer.SetQuality(3);
    const app::RenderFrame empty;
    auto frame = [&] {
      if (scaledPath) {
        renderer.Render(empty, kWidth, kHeight);
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      window.SwapBuffers();
      glFinish();
    };
    for (int i = 0; i < 30; ++i) frame();
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) frame();
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = scaledPath ? renderer.LastDrawCalls() : 0;
  }
  window.Close();
}
BENCHMARK(BM_FloorFrame)->Arg(0)->Arg(1)->ArgName("kind")->Unit(benchmark::kMillisecond)->UseRealTime();

// (7) Launch to the first playable frame: from the fork of the game itself (busroute, with its
// audio start-up, interface textures and level, the autopilot driving) to its "Ready" line, which it
// writes once a frame with the bus taking input is on screen. (6) Peak memory: that process's
// maximum resident set over the whole run (three more seconds of play after the first frame), from
// wait4.
void BM_LaunchToFirstPlayableFrame(benchmark::State& state) {
  double peakMb = 0.0;
  const auto dir = FreshDataDir("launch");
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      // At quality 5, as a first start plays: the menu applies the stored "High", which a level
      // opened straight from the command line would not.
      execl(BUSROUTE_EXE, "busroute", "--level", "within-city:3", "--autoplay", "--frames", "240",
            "--no-vsync", "--ready-line", "--quality", "5", "--data-dir", dir.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string said;
    char chunk[256];
    bool ready = false;
    while (!ready) {
      const ssize_t got = read(out[0], chunk, sizeof chunk);
      if (got <= 0) break;
      said.append(chunk, static_cast<std::size_t>(got));
      ready = said.find("Ready: first playable frame") != std::string::npos;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    // Let it play on to the end of its frames, reading what it says so it never blocks on the pipe.
    while (read(out[0], chunk, sizeof chunk) > 0) {
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(out[0]);
    if (!ready || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("busroute did not reach a playable frame");
      return;
    }
    peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);  // kilobytes
  }
  std::filesystem::remove_all(dir);
  state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_LaunchToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
