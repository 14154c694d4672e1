#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/LaunchTimeline.h"
#include "app/LevelKinds.h"
#include "app/LevelOutcome.h"
#include "app/assets/SdlAssetSource.h"
#include "app/audio/AppAudio.h"
#include "app/audio/SceneSound.h"
#include "app/demo/FrameTimeReadout.h"
#include "app/demo/HudOverlay.h"
#include "app/input/DeskControls.h"
#include "app/input/InputMapper.h"
#include "app/input/MenuFocus.h"
#include "app/input/SdlInput.h"
#include "app/input/TiltSensor.h"
#include "app/input/TouchControls.h"
#include "app/lifecycle/AppLifecycle.h"
#include "app/render/GameFonts.h"
#include "app/render/GlRenderer.h"
#include "app/render/IconSynth.h"
#include "app/render/SceneTextures.h"
#include "app/render/Screenshot.h"
#include "app/render/ScreenshotRegions.h"
#include "app/render/TextureSynth.h"
#include "app/render/UiLayout.h"
#include "app/scene/AdOverlay.h"
#include "app/scene/RearMirror.h"
#include "app/scene/SaveNotice.h"
#include "app/scene/SceneRenderAdapter.h"
#include "app/scene/SceneUiAdapter.h"
#include "app/storage/SdlPrefPath.h"
#include "app/window/SdlWindow.h"
#include "engine/audio/AudioEvents.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DriverInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/menu/MenuManager.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/Autoplay.h"
#include "game/route/BusAutopilot.h"
#include "platform/ClipboardShareSheet.h"
#include "scenes/AssetPaths.h"
#include "scenes/BusCatalogue.h"
#include "scenes/CarryOverObjects.h"
#include "scenes/GameServices.h"
#include "scenes/SceneRegistry.h"

namespace app {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

// The engine, its services and the first scene: everything both loops share.
struct Game {
  GameServices services;
  engine::Engine engine;
  engine::DriverInput driver;
  int code = GameApp::kOk;
  bool reportedArrival = false;
  SaveNotice saveNotice;
  /// Puts text on the desktop's clipboard; unset (nothing copied) without a window.
  std::function<bool(const std::string&)> clipboard;
  platform::ClipboardShareSheet share{
      [this](const std::string& text) { return clipboard && clipboard(text); }};

  explicit Game(const GameOptions& o)
      : services(GameServices::Options{o.dataDir, true, true}, &SdlPrefPath::Get) {}

  // Returns false with code set when the first scene cannot be opened.
  bool Start(const GameOptions& o) {
    for (const auto& m : services.Messages()) std::fprintf(stderr, "busroute: %s\n", m.c_str());
    services.ProvideTo(engine);
    // Each bus wears the paint chosen for it in the garage, in every scene of the run.
    BusCatalogue::PaintFromStore(services.Store());
    engine.Provide<engine::DriverInput>(&driver);
    engine.Provide<platform::ShareSheet>(&share);
    // Before anything reads an asset: on a phone they are inside the package.
    engine.Provide<engine::AssetSource>(&SdlAssetSource::Game());
    if (o.headless || o.frames > 0) engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    if (o.quality != 0) engine.Device().SetQualityLevel(o.quality);
    Autoplay::enabled = o.autoplay;
    CarryOverObjects::Create(engine, "ads.json");
    SceneRegistry::RegisterAll(engine);
    std::string first = o.scene.empty() ? SceneRegistry::FirstScene(engine) : o.scene;
    if (o.levelKind != nullptr) {
      *o.levelKind->levelFlag = o.level;
      if (!o.levelKind->mode.empty()) MenuManager::modeName = std::string(o.levelKind->mode);
      first = std::string(o.levelKind->scene);
    }
    SceneRegistry::PrepareStore(services.Store(), first);
    if (engine.Catalogue().Find(first) == nullptr) {
      std::fprintf(stderr, "busroute: the scene \"%s\" is not available yet in this build\n", first.c_str());
      code = GameApp::kSceneUnavailable;
      return false;
    }
    engine.LoadScene(first);
    return true;
  }

  // After each frame: says on stderr when a write failed, and keeps the player's notice current.
  void CheckSaves(float realSeconds) {
    const std::string line = saveNotice.Update(services.Store(), realSeconds);
    if (!line.empty()) std::fprintf(stderr, "busroute: %s\n", line.c_str());
  }

  // The run's exit code: a run that lost progress says so unless it already failed otherwise.
  int ExitCode() {
    if (code == GameApp::kOk && services.Store().UnsavedWrites() > 0) return GameApp::kNotSaved;
    return code;
  }

  // After each frame: stop on a quit request or a stuck autopilot; say when it arrived.
  bool KeepGoing() {
    if (engine.Device().QuitRequested()) return false;
    auto* pilot = engine.FindComponent<BusAutopilot>();
    if (pilot == nullptr) return true;
    if (pilot->GetState() == BusAutopilot::State::kStuck) {
      std::fprintf(stderr, "busroute: %s\n", pilot->Report().c_str());
      code = GameApp::kAutopilotStuck;
      return false;
    }
    // In a bus-stop level the autopilot halts at every stop; only a single drive's arrival is news.
    if (pilot->GetState() == BusAutopilot::State::kArrived && !reportedArrival &&
        engine.FindComponent<AutopilotDriver>() == nullptr) {
      reportedArrival = true;
      std::printf("Autopilot: arrived at the mark after %.1f s of game time\n", engine.Clock().GameTime());
    }
    return true;
  }

  // Headless: a bus-stop level ends the run at its complete or fail panel, saying how it went.
  bool LevelOver() {
    const LevelOutcome outcome = LevelOutcome::Read(engine);
    switch (outcome.state) {
      case LevelOutcome::State::kComplete:
        std::printf("%s\n", outcome.Describe().c_str());
        return true;
      case LevelOutcome::State::kFailed:
        std::fprintf(stderr, "busroute: %s\n", outcome.Describe().c_str());
        code = GameApp::kLevelFailed;
        return true;
      case LevelOutcome::State::kStuck:
        std::fprintf(stderr, "busroute: %s\n", outcome.Describe().c_str());
        code = GameApp::kAutopilotStuck;
        return true;
      case LevelOutcome::State::kPlaying:
      case LevelOutcome::State::kNoLevel:
        break;
    }
    return false;
  }

  void Summary(int frames) {
    const LevelOutcome outcome = LevelOutcome::Read(engine);
    if (outcome.state == LevelOutcome::State::kPlaying) std::printf("%s\n", outcome.Describe().c_str());
    std::printf("Active scene: %s after %d frames\n", engine.ActiveScene().Name().c_str(), frames);
  }
};

int RunHeadless(const GameOptions& o) {
  Game game(o);
  if (!game.Start(o)) return game.code;
  const int limit = o.frames > 0 ? o.frames : GameOptions::kHeadlessFrames;
  int n = 0;
  while (n < limit) {
    game.services.Advance(game.engine, kFixedStep);
    game.engine.Audio().Drain();
    game.CheckSaves(kFixedStep);
    ++n;
    if (game.LevelOver() || !game.KeepGoing()) break;
  }
  game.Summary(n);
  return game.ExitCode();
}

void Click(int id, SceneRenderAdapter& adapter, GameServices& services) {
  if (id == AdOverlay::kCloseButton) {
    services.Ads().Close();
  } else if (engine::Button* b = adapter.ButtonAt(id)) {
    b->Click();
  }
}

// The name of the button drawn last frame at window point x, y, or "".
std::string ButtonNameAt(float x, float y, const RenderFrame& frame, const SceneRenderAdapter& adapter,
                         int ww, int wh) {
  const auto id = UiLayout::HitTest(frame.clickables, x, y, static_cast<float>(ww), static_cast<float>(wh),
                                    SceneRenderAdapter::UiScaleFor(ww, wh));
  const engine::Button* b = id ? adapter.ButtonAt(*id) : nullptr;
  return b != nullptr ? b->Object().Name() : std::string();
}

// The name of the button the pointer holds down, or "".
std::string HeldButton(const InputState& state, const RenderFrame& frame, const SceneRenderAdapter& adapter,
                       int ww, int wh) {
  if (!state.pointerDown) return {};
  return ButtonNameAt(state.pointerX, state.pointerY, frame, adapter, ww, wh);
}

// The buttons of a filled frame that can take the keyboard's focus: bound, interactable, on screen.
std::vector<MenuFocus::Target> FocusTargets(const RenderFrame& frame, const SceneRenderAdapter& adapter,
                                            int w, int h, float uiScale) {
  std::vector<MenuFocus::Target> out;
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  std::size_t front = 0;
  for (const Clickable& c : frame.clickables) {
    const engine::Button* b = adapter.ButtonAt(c.id);
    if (b == nullptr) continue;
    const PixelRect r = UiLayout::Resolve(c.rect, fw, fh, uiScale);
    if (r.x1 <= 0 || r.y1 <= 0 || r.x0 >= fw || r.y0 >= fh) continue;
    // An unbound button is a window catching the pointer: what follows it is on top.
    if (!b->IsBound()) front = out.size();
    if (!b->IsBound() || !b->Interactable()) continue;
    out.push_back({c.id, b, r, b->IsCancel(), true});
  }
  for (std::size_t i = 0; i < front; ++i) out[i].inFront = false;
  return out;
}

int RunWindowed(const GameOptions& o) {
  LaunchTimeline launch;
  SdlWindow window;
  SdlWindow::Options wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.vsync = o.vsync;
#ifdef __ANDROID__
  wo.gles = true;  // a phone has OpenGL ES only
#else
  wo.gles = o.gles;
#endif
  if (!window.Open(wo)) {
    std::fprintf(stderr, "busroute: %s (try --headless)\n", window.Error().c_str());
    return GameApp::kNoWindow;
  }
  std::printf("OpenGL renderer: %s (%s)\n", window.GlRendererName().c_str(), window.GlVersionName().c_str());
  launch.Mark("window and GL context");
  int code = GameApp::kOk;
  {
    GlRenderer renderer;
    if (!renderer.Init(GameFonts::kRegular, GameFonts::kBold)) {
      std::fprintf(stderr, "busroute: the renderer could not start (see the debug log)\n");
      return GameApp::kNoWindow;
    }
    launch.Mark("renderer");
    // Each texture is made the first time a scene or the interface asks for it.
    SceneTextures textures(renderer);
    SceneRenderAdapter adapter([&textures](const std::string& name) { return textures.Id(name); });
    Game game(o);
    game.clipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    game.engine.Device().SetUrlOpener([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) != 0) {
        engine::DebugLog::Write("The link " + url + " could not be opened: " + SDL_GetError());
      }
    });
    if (!game.Start(o)) return game.code;
    launch.Mark("services and store");
    // The sounds are made on a worker and the device is opened after the first frame: the music's
    // synthesis would share a phone's cores with that frame, the device can take a tenth of a
    // second to find, and nothing needs either before then.
    AppAudio audio;
    bool audioStarted = false;
    SceneSound sound;
    InputMapper mapper;
    SdlInput input(mapper);
    TiltSensor tilt;
    input.SetTilt(&tilt);
    input.Start();
    DeskControls controls;
    AppLifecycle lifecycle(game.engine, controls, &audio, &game.services.Store());
    input.SetLifecycle(&lifecycle);
    TouchControls touch;
    input.SetTouch(&touch);
#ifdef __ANDROID__
    game.engine.Device().SetTouchFirst(true);  // a phone has no keys to name
#endif
    std::string tiltScene;
    MenuFocus focus;
    FrameTimeReadout readout;
    bool showFrameTime = o.showFrameTime;
    bool showHelp = false;
    RenderFrame frame;
    int quality = -1;
    bool saidReady = false;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int n = 0;
    int shownW = 0, shownH = 0;
    int lastDrawn = -1;  // the last frame that was drawn, for the renderer's reuse of its picture
    for (; o.frames <= 0 || n < o.frames; ++n) {
      int ww = 0, wh = 0, dw = 0, dh = 0;
      window.WindowSize(ww, wh);
      window.DrawableSize(dw, dh);
      shownW = dw;
      shownH = dh;
      input.Poll(ww, wh);
      if (input.SawFinger()) game.engine.Device().SetTouchFirst(true);
      if (lifecycle.InBackground()) {
        // Nothing is drawn nor run while away (a phone has taken the surface); wait for news.
        SDL_WaitEventTimeout(nullptr, 100);
        touch.Clear();  // fingers on the glass then are gone when the game comes back
        last = Clock::now();
        continue;
      }
      for (const GameOptions::Click& c : o.clicks) {
        if (c.frame != n) continue;
        mapper.OnPointerDown(c.x, c.y);
        mapper.OnPointerUp(c.x, c.y);
      }
      const auto now = Clock::now();
      const double realDt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (n > 0) readout.Add(realDt * 1000.0);
      const float dt = o.frames > 0 ? kFixedStep : static_cast<float>(std::min(realDt, 0.25));

      InputState state = mapper.Step(dt, frame.clickables, static_cast<float>(ww), static_cast<float>(wh),
                                     SceneRenderAdapter::UiScaleFor(ww, wh));
      // A scene without a bus to drive is a menu: the arrows, Escape and the pad's A and B move
      // through its buttons, and nothing pauses it. So they do on a level's panels.
      const bool menu = game.engine.FindComponent<engine::VehicleController>() == nullptr;
      if (menu) state.actions.pause = false;
      if (auto id = focus.Step(state.actions,
                               FocusTargets(frame, adapter, ww, wh, SceneRenderAdapter::UiScaleFor(ww, wh)),
                               GameApp::PadNavigatesButtons(game.engine))) {
        state.clicked.push_back(*id);
      }
      if (state.actions.quit) break;
      if (state.actions.fullscreen) window.ToggleFullscreen();
      if (state.actions.help) showHelp = !showHelp;
      if (state.actions.frameTime) showFrameTime = !showFrameTime;
      // Clicks go to the buttons drawn last frame, before the engine frame can remove them.
      for (int id : state.clicked) Click(id, adapter, game.services);
      if (game.services.GameSuspended()) {
        // Under a full-screen ad the game hears nothing: no pedals, no action keys.
        game.driver.Release();
      } else {
        if (!o.autoplay) {
          controls.Drive(state, !state.clicked.empty(), static_cast<float>(ww),
                         HeldButton(state, frame, adapter, ww, wh), game.driver);
          touch.Drive([&](float x, float y) { return ButtonNameAt(x, y, frame, adapter, ww, wh); },
                      static_cast<float>(ww), game.driver);
          // The neutral hold is however the phone is held when a scene starts.
          if (game.engine.ActiveScene().Name() != tiltScene) {
            tiltScene = game.engine.ActiveScene().Name();
            tilt.Recalibrate();
          }
          if (tilt.HasReading()) game.driver.tilt = tilt.Step(dt);
        }
        controls.Act(state.actions, game.engine);
      }

      game.services.Advance(game.engine, dt);
      if (n == 0) launch.Mark("first engine frame (scene build)");
      game.CheckSaves(static_cast<float>(realDt));
      if (!game.KeepGoing()) {
        ++n;
        break;
      }
      if (game.engine.Device().QualityLevel() != quality) {
        quality = game.engine.Device().QualityLevel();
        renderer.SetQuality(quality);
      }
      float bannerBottom = 0.0f, bannerTop = 0.0f;
      AdOverlay::BannerEdges(game.services.DisplayAds().Banner(), bannerBottom, bannerTop);
      adapter.SetReservedEdges(bannerBottom, bannerTop);
      const float side = SceneUiAdapter::SafeSidesFor(dw, dh);
      adapter.SetSafeSides(side, side);
      adapter.Fill(game.engine, frame, dw, dh);
      if (auto r = focus.FocusedRect(FocusTargets(frame, adapter, dw, dh, frame.uiScale))) {
        MenuFocus::AddFrame(frame, *r, frame.uiScale);
      }
      AdOverlay::Add(frame, game.services.Ads().Presented(), game.services.DisplayAds().Banner());
      game.saveNotice.AddTo(frame);
      if (controls.DeskPaused()) HudOverlay::AddPaused(frame);
      if (showFrameTime) HudOverlay::AddFrameTime(frame, readout.Text());
      if (showHelp) HudOverlay::AddHelp(frame);
      SceneSound::Apply(sound.Collect(game.engine), audio, dt);
      RearMirror::AddTo(frame, game.engine, adapter, dw, dh, game.services.GameSuspended());
      const bool lastFrame = o.frames > 0 && n == o.frames - 1;
      const bool screenshot = lastFrame && !o.screenshotPath.empty();
      // The first frame after time away shows its own world, and so does a saved one: the picture
      // must show the world and the interface of the same frame (unless it is saved as shown).
      frame.continuity =
          SceneRenderAdapter::ContinuityOf(game.engine, game.services.GameSuspended(),
                                           lastDrawn != n - 1 || (screenshot && !o.screenshotAsShown));
      renderer.Render(frame, dw, dh);
      lastDrawn = n;

      if (screenshot) {
        const auto pixels = Screenshot::ReadBack(dw, dh);
        if (!Screenshot::SavePng(o.screenshotPath, dw, dh, pixels) ||
            (o.screenshotRegions && !ScreenshotRegions::Write(o.screenshotPath + ".regions", game.engine,
                                                              adapter, renderer, frame, dw, dh))) {
          std::fprintf(stderr, "busroute: could not write the screenshot %s\n", o.screenshotPath.c_str());
          code = GameApp::kScreenshotFailed;
        } else {
          std::printf("Screenshot saved: %s\n", o.screenshotPath.c_str());
        }
      }
      window.SwapBuffers();
      if (!saidReady) {
        const auto* bus = game.engine.FindComponent<engine::VehicleController>();
        if (bus != nullptr && bus->IsActiveAndEnabled()) {
          glFinish();
          launch.Mark("frames to the first playable one");
          if (o.readyLine) {
            std::printf("Ready: first playable frame\n");
            std::fflush(stdout);
          }
          engine::DebugLog::Write(launch.Summary());
          saidReady = true;
        }
      }
      if (!audioStarted) {
        audio.Start();
        audioStarted = true;
      }
    }
    if (o.frames > 0) {
      std::printf("Frames: %d, quality %d, %dx%d, average %.2f ms, worst %.2f ms (last %d frames)\n", n,
                  renderer.Quality().level, shownW, shownH, readout.AverageMs(), readout.WorstMs(),
                  readout.Count());
    }
    game.Summary(n);
    if (game.ExitCode() != GameApp::kOk) code = game.ExitCode();
  }
  window.Close();
  return code;
}

}  // namespace

bool GameApp::PadNavigatesButtons(engine::Engine& engine) {
  const auto* car = engine.FindComponent<engine::VehicleController>();
  return car == nullptr || !car->ControlEnabled() || engine.TimeScale() < 1.0f;
}

int GameApp::Run(const GameOptions& options) {
  if (options.headless) return RunHeadless(options);
  const int code = RunWindowed(options);
  // Also shuts down what SDL started on its own (its D-Bus connection among others).
  SDL_Quit();
  return code;
}

}  // namespace app
