#include "app/AppMain.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/demo/DemoRunner.h"

namespace app {

int AppMain::Run(int argc, char** argv) {
  CLI::App cli{"Bus Route, a city-bus driving game"};
  bool demo = false;
  DemoRunner::Options o;
  bool noVsync = false;
  cli.add_flag("--render-demo", demo, "Open a window with the renderer demo street");
  cli.add_option("--quality", o.quality, "Graphics quality: 1 low, 3 medium, 5 high")
      ->check(CLI::IsMember({1, 3, 5}))
      ->capture_default_str();
  cli.add_option("--width", o.width, "Window width in pixels")
      ->check(CLI::Range(320, 7680))
      ->capture_default_str();
  cli.add_option("--height", o.height, "Window height in pixels")
      ->check(CLI::Range(240, 4320))
      ->capture_default_str();
  cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  cli.add_option("--frames", o.frames, "Stop after this many frames (fixed 1/60 s steps)")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--screenshot", o.screenshotPath, "Save the last frame as PNG (needs --frames)");
  cli.add_flag("--frame-time", o.showFrameTime, "Start with the frame-time readout shown");
  cli.add_flag("--help-overlay", o.showHelp, "Start with the key help shown");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  o.vsync = !noVsync;
  if (!o.screenshotPath.empty() && o.frames <= 0) {
    std::fprintf(stderr, "busroute: --screenshot needs --frames N to know which frame to save\n");
    return 1;
  }
  if (!demo) {
    std::printf("Bus Route %s\n", BUSROUTE_VERSION);
    return 0;
  }
  return DemoRunner::Run(o);
}

}  // namespace app
