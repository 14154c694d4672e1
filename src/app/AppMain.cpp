#include "app/AppMain.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/demo/DemoRunner.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "scenes/AssetPaths.h"
#include "scenes/LauncherScene.h"
#include "scenes/SceneRegistry.h"

namespace app {

namespace {

constexpr int kBadUsage = 2;

int BadUsage(const CLI::App& cli, const std::string& message) {
  std::cerr << "busroute: " << message << "\n\n" << cli.help();
  return kBadUsage;
}

bool IsGameSceneName(const std::string& name) {
  for (std::string_view n : SceneNames::kBuildOrder) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

bool AppMain::ParseLevel(const std::string& text, int& level, std::string& message) {
  const std::string prefix = "within-city:";
  if (text.rfind(prefix, 0) != 0) {
    message = "--level \"" + text + "\": only bus-stop levels can be opened directly, as within-city:N";
    return false;
  }
  const std::string number = text.substr(prefix.size());
  std::size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(number, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (number.empty() || used != number.size() || n < 1) {
    message = "--level \"" + text + "\": the level number must be a whole number from 1";
    return false;
  }
  level = n;
  return true;
}

bool AppMain::ParseClick(const std::string& text, GameOptions& o, std::string& message) {
  int frame = -1;
  float x = 0, y = 0;
  char colon = 0, comma = 0;
  std::istringstream in(text);
  if (!(in >> frame >> colon >> x >> comma >> y) || colon != ':' || comma != ',' || frame < 0 || x < 0 ||
      y < 0 || !(in >> std::ws).eof()) {
    message = "--click-at \"" + text + "\": expected FRAME:X,Y, e.g. 30:640,360";
    return false;
  }
  o.clickFrame = frame;
  o.clickX = x;
  o.clickY = y;
  return true;
}

int AppMain::Run(int argc, char** argv) {
  CLI::App cli{"Bus Route, a city-bus driving game. Without options it opens the game at its first scene."};
  cli.set_version_flag("--version", std::string("Bus Route ") + BUSROUTE_VERSION);
  GameOptions o;
  std::string level, click;
  bool demo = false, noVsync = false;
  auto* levelOpt = cli.add_option("--level", level,
                                  "Open a bus-stop level directly: within-city:N, N from 1 to 10. Headless, "
                                  "the run ends at the level's end: exit 0 when complete, 5 when failed");
  cli.add_option("--scene", o.scene, "Open a scene of the catalogue by name, e.g. TestDrive")
      ->excludes(levelOpt);
  cli.add_flag("--autoplay", o.autoplay, "Let the autopilot drive the bus");
  cli.add_flag("--headless", o.headless, "Run without a window or audio (servers and CI)");
  cli.add_option("--frames", o.frames, "Stop after N frames (fixed 1/60 s steps)")
      ->check(CLI::Range(1, 10000000));
  auto* shot =
      cli.add_option("--screenshot", o.screenshotPath, "Save the last frame as PNG (needs --frames)");
  cli.add_flag("--screenshot-regions", o.screenshotRegions,
               "Also write FILE.regions beside the screenshot (for the screenshot checks)")
      ->needs(shot);
  cli.add_option("--data-dir", o.dataDir, "Keep saves, journals and the log in DIR");
  cli.add_option("--quality", o.quality, "Graphics quality: 1 low, 3 medium, 5 high")
      ->check(CLI::IsMember({1, 3, 5}));
  cli.add_option("--width", o.width, "Window width in pixels")
      ->check(CLI::Range(320, 7680))
      ->capture_default_str();
  cli.add_option("--height", o.height, "Window height in pixels")
      ->check(CLI::Range(240, 4320))
      ->capture_default_str();
  cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen (F11 toggles)");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  cli.add_flag("--frame-time", o.showFrameTime, "Start with the frame-time readout shown (F3 toggles)");
  cli.add_option("--click-at", click, "Press the pointer at FRAME:X,Y (window pixels; for scripted checks)");
  cli.add_flag("--render-demo", demo, "Open the renderer demo street instead of the game");
  cli.footer(
      "Keys: W/Up throttle, S/Down brake, A D/Left Right steer, Space handbrake, E engine, 1/2/G gears,\n"
      "R reset, H horn, M mirror, P/Esc pause, F1 help, F3 frame time, F11 fullscreen. Mouse or touch\n"
      "drag turns the on-screen wheel; gamepad stick steers, triggers drive and brake.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << '\n';
    return 0;
  } catch (const CLI::ParseError& e) {
    return BadUsage(cli, e.what());
  }
  o.vsync = !noVsync;
  std::string message;
  if (!level.empty() && !ParseLevel(level, o.withinCityLevel, message)) return BadUsage(cli, message);
  if (o.withinCityLevel > 0) {
    const int count = LauncherScene::WithinCityLevelCount();
    if (count == 0) {
      return BadUsage(cli, "--level \"" + level + "\": the level file " +
                               AssetPaths::File("levels/within_city.json").string() +
                               " cannot be read or holds no bus-stop levels");
    }
    if (o.withinCityLevel > count) {
      return BadUsage(cli, "--level \"" + level + "\": there are " + std::to_string(count) +
                               " bus-stop levels (within-city:1 to within-city:" + std::to_string(count) +
                               ")");
    }
  }
  if (!click.empty() && !ParseClick(click, o, message)) return BadUsage(cli, message);
  if (!o.screenshotPath.empty() && o.frames <= 0) return BadUsage(cli, "--screenshot needs --frames N");
  if (*shot && o.headless)
    return BadUsage(cli, "--screenshot cannot be used with --headless (nothing is drawn)");
  if (demo) {
    DemoRunner::Options d;
    d.width = o.width;
    d.height = o.height;
    d.fullscreen = o.fullscreen;
    d.vsync = o.vsync;
    d.quality = o.quality != 0 ? o.quality : 5;
    d.frames = o.frames;
    d.screenshotPath = o.screenshotPath;
    d.screenshotRegions = o.screenshotRegions;
    d.showFrameTime = o.showFrameTime;
    return DemoRunner::Run(d);
  }
  if (!o.scene.empty()) {
    engine::Engine catalogueOnly;
    SceneRegistry::RegisterAll(catalogueOnly);
    if (catalogueOnly.Catalogue().Find(o.scene) == nullptr && !IsGameSceneName(o.scene)) {
      std::string names;
      for (const auto& n : catalogueOnly.Catalogue().Names()) names += (names.empty() ? "" : ", ") + n;
      return BadUsage(cli, "--scene \"" + o.scene + "\" is not a scene of the game; built scenes: " + names);
    }
  }
  return GameApp::Run(o);
}

}  // namespace app
