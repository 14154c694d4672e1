/*
 * Runs the demo's main loop and turns its outcome into an exit code. Each pass polls input, maps
 * it to actions, steps the scene and sound, rebuilds the frame, draws it and swaps buffers. The
 * RenderFrame is shared between passes: input is matched against the buttons of the frame built
 * before it, so a first Build has to come ahead of the loop. With a frame count set, time advances
 * in fixed steps and the last frame can be saved as an image.
 */
#include "app/demo/DemoRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/audio/AppAudio.h"
#include "app/demo/DemoScene.h"
#include "app/demo/FrameTimeReadout.h"
#include "app/demo/HudOverlay.h"
#include "app/input/InputMapper.h"
#include "app/input/SdlInput.h"
#include "app/render/GameFonts.h"
#include "app/render/GlRenderer.h"
#include "app/render/Screenshot.h"
#include "app/render/TextureSynth.h"
#include "app/window/SdlWindow.h"

namespace app {

namespace {

int Upload(GlRenderer& renderer, const TexturePixels& t) {
  return renderer.CreateTexture(t.width, t.height, t.rgba);
}

// Writes where the checker should look, in image pixels from the top-left: one sky and one ground
// sample point and the glyph boxes of the HUD texts with their colours.
bool WriteRegions(const std::string& path, const GlRenderer& renderer, const RenderFrame& frame,
                  const DemoScene::Layout& layout, int width, int height) {
  std::ofstream out(path);
  if (!out) return false;
  // For a 1280x720 image the sky point is 640 180 and the ground point 640 660.
  out << "sky " << width / 2 << ' ' << height / 4 << '\n';
  out << "ground " << width / 2 << ' ' << height - height / 12 << '\n';
  const std::pair<const char*, int> texts[] = {{"countdown", layout.countdownIndex},
                                               {"cash", layout.cashIndex}};
  for (const auto& [name, index] : texts) {
    // A text that is not in the frame is left out of the file and does not count as a failure.
    if (index < 0 || static_cast<std::size_t>(index) >= frame.ui.size()) continue;
    const UiElement& e = frame.ui[static_cast<std::size_t>(index)];
    const PixelRect r =
        renderer.TextBounds(e, static_cast<float>(width), static_cast<float>(height), frame.uiScale);
    // TextBounds measures y upward from the bottom, so the top edge comes from y1: with height
    // 720, y0 650 and y1 700 become rows 70 and 20. Colours are truncated, so 0.85 is written as
    // 216.
    out << "text " << name << ' ' << static_cast<int>(r.x0) << ' ' << static_cast<int>(height - r.y1) << ' '
        << static_cast<int>(r.x1) << ' ' << static_cast<int>(height - r.y0) << ' '
        << static_cast<int>(e.color.r * 255) << ' ' << static_cast<int>(e.color.g * 255) << ' '
        << static_cast<int>(e.color.b * 255) << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace

// The window work sits in its own function so that its locals, window and audio included, are
// destroyed before SDL_Quit runs.
int DemoRunner::Run(const Options& options) {
  const int code = RunWindow(options);
  // Also shuts down what SDL started on its own (its D-Bus connection among others).
  SDL_Quit();
  return code;
}

int DemoRunner::RunWindow(const Options& options) {
  SdlWindow window;
  SdlWindow::Options wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.vsync = options.vsync;
  wo.gles = options.gles;
  if (!window.Open(wo)) {
    std::fprintf(stderr, "busroute: %s\n", window.Error().c_str());
    return 2;
  }
  std::printf("OpenGL renderer: %s (%s)\n", window.GlRendererName().c_str(), window.GlVersionName().c_str());
  int code = 0;
  {
    // The inner block destroys the renderer, audio and input while the window is still open;
    // window.Close() comes only after it.
    GlRenderer renderer;
    if (!renderer.Init(GameFonts::kRegular, GameFonts::kBold)) {
      std::fprintf(stderr, "busroute: the renderer could not start (see the debug log)\n");
      return 3;
    }
    renderer.SetQuality(options.quality);
    DemoScene::Textures textures;
    textures.busPaint = Upload(renderer, TextureSynth::BusPaint({0.85f, 0.15f, 0.12f, 1}));
    textures.road = Upload(renderer, TextureSynth::Road());
    textures.grass = Upload(renderer, TextureSynth::Grass());
    DemoScene scene(textures);

    AppAudio audio;
    audio.Start();
    audio.SetMusic(true, 0.5f);
    InputMapper mapper;
    SdlInput input(mapper);
    input.Start();

    FrameTimeReadout readout;
    bool showFrameTime = options.showFrameTime;
    bool showHelp = options.showHelp;
    RenderFrame frame;
    DemoScene::Layout layout = scene.Build(frame);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int n = 0; options.frames <= 0 || n < options.frames; ++n) {
      int ww = 0, wh = 0, dw = 0, dh = 0;
      window.WindowSize(ww, wh);
      window.DrawableSize(dw, dh);
      input.Poll(ww, wh);
      const auto now = Clock::now();
      const double realDt = std::chrono::duration<double>(now - last).count();
      last = now;
      // The first pass has no full frame behind it, only the moment since last was set, so it is
      // not measured.
      if (n > 0) readout.Add(realDt * 1000.0);
      // A counted run ignores the clock and so steps alike on slow and fast machines. Otherwise a
      // stall is capped: a 2 s hang moves the scene by 0.1 s.
      const float dt = options.frames > 0 ? 1.0f / 60.0f : static_cast<float>(std::min(realDt, 0.1));

      // Clicks are matched in window coordinates (ww, wh), while drawing and the screenshot use
      // the drawable size (dw, dh), which can be larger on high-density displays.
      InputState state =
          mapper.Step(dt, frame.clickables, static_cast<float>(ww), static_cast<float>(wh), frame.uiScale);
      // Quitting here skips the rest of the pass, so a counted run that is quit early saves no
      // screenshot and still returns 0.
      if (state.actions.quit) break;
      if (state.actions.fullscreen) window.ToggleFullscreen();
      if (state.actions.help) showHelp = !showHelp;
      if (state.actions.frameTime) showFrameTime = !showFrameTime;
      if (state.actions.horn) audio.PlayHorn();
      for (int id : state.clicked) {
        if (id == DemoScene::kPauseButton) {
          audio.PlayClick();
          // The button toggles the pause directly, and the pause action toggles it again inside
          // Step, so both in one frame cancel out.
          scene.TogglePause();
        }
      }
      scene.Step(dt, state);
      audio.SetListenerVolume(scene.Paused() ? 0.0f : 1.0f);
      audio.Step(dt, scene.SpeedKmh(), scene.EngineOn());

      layout = scene.Build(frame);
      if (showFrameTime) HudOverlay::AddFrameTime(frame, readout.Text());
      if (showHelp) HudOverlay::AddHelp(frame);
      renderer.Render(frame, dw, dh);

      const bool lastFrame = options.frames > 0 && n == options.frames - 1;
      if (lastFrame && !options.screenshotPath.empty()) {
        // The pixels must be read before SwapBuffers, after which the back buffer's contents are
        // undefined.
        const auto pixels = Screenshot::ReadBack(dw, dh);
        // The regions file is tried only once the PNG is saved; failure of either gives exit code
        // 4.
        if (!Screenshot::SavePng(options.screenshotPath, dw, dh, pixels) ||
            (options.screenshotRegions &&
             !WriteRegions(options.screenshotPath + ".regions", renderer, frame, layout, dw, dh))) {
          std::fprintf(stderr, "busroute: could not write the screenshot %s\n",
                       options.screenshotPath.c_str());
          code = 4;
        } else {
          std::printf("Screenshot saved: %s\n", options.screenshotPath.c_str());
        }
      }
      window.SwapBuffers();
    }
    if (options.frames > 0) {
      std::printf("Frames: %d, quality %d, %dx%d, average %.2f ms, worst %.2f ms (last %d frames)\n",
                  options.frames, renderer.Quality().level, options.width, options.height,
                  readout.AverageMs(), readout.WorstMs(), readout.Count());
    }
  }
  window.Close();
  return code;
}

}  // namespace app
