/*
 * Turns the command line into a filled GameOptions and hands it to the game, or to the renderer
 * demo, whose result becomes the exit code. CLI11 checks single values and writes them through
 * references into the options; rules that span several options or need the level files are tested
 * by hand after the parse. Those tests run in order: level, clicks, screenshot, headless
 * conflicts, demo, scene. The first that fails writes its message to standard error and ends the
 * run with code 2 before a window opens.
 */
#include "app/AppMain.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/LevelKinds.h"
#include "app/assets/SdlAssetSource.h"
#include "app/demo/DemoRunner.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "scenes/CityToCityLevelData.h"
#include "scenes/LauncherScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/WithinCityLevelData.h"

namespace app {

namespace {

constexpr int kBadUsage = 2;

// Hands back the exit code as well as printing, so a caller can refuse in one statement: return
// BadUsage(...). Standard output stays free of the message.
int BadUsage(const CLI::App& cli, const std::string& message) {
  std::cerr << "busroute: " << message << "\n\n" << cli.help();
  return kBadUsage;
}

// Checks the level file for the level asked for; when it cannot be played, writes the
// validator's lines to standard error.
bool PlayableLevel(const std::string& option, int number) {
  std::vector<std::string> errors;
  const auto data =
      WithinCityLevelData::Load(SdlAssetSource::Game(), WithinCityLevelData::kAssetName, errors);
  // When the file itself could not be loaded there is no level to ask, so the loader's errors
  // serve as the reasons. An empty list means playable.
  const std::vector<std::string> why = data ? data->WhyNotPlayable(number) : errors;
  if (why.empty()) return true;
  std::cerr << "busroute: --level \"" << option << "\": bus-stop level " << number << " cannot be played:\n";
  for (const std::string& line : why) std::cerr << "  " << line << "\n";
  return false;
}

// The same for a city-to-city journey: the validator drops a faulty journey and names its faults.
bool PlayableJourney(const std::string& option, int number) {
  std::vector<std::string> errors;
  const auto data =
      CityToCityLevelData::Load(SdlAssetSource::Game(), CityToCityLevelData::kAssetName, errors);
  // Unlike the bus-stop loader's result, this one can be searched even after errors. A journey
  // that was found counts as playable, whatever faults were noted for others in the file.
  if (data.Find(number) != nullptr) return true;
  std::cerr << "busroute: --level \"" << option << "\": city-to-city journey " << number
            << " cannot be played:\n";
  for (const std::string& line : errors) std::cerr << "  " << line << "\n";
  // With no faults recorded the number is simply absent, and without this line the message would
  // give no reason at all.
  if (errors.empty()) std::cerr << "  the level file holds no journey " << number << "\n";
  return false;
}

// An empty value ("--data-dir ''") is a mistake, never "use the default".
const CLI::Validator kNonEmpty(
    [](std::string& value) {
      // CLI11 takes an empty string from a validator as success and any other text as the error to
      // show.
      return value.empty() ? std::string("the value must not be empty") : std::string();
    },
    "", "non-empty");

// The first of options that was given, or null.
const CLI::Option* FirstGiven(std::initializer_list<const CLI::Option*> options) {
  // count() tells how often an option stood on the command line, so a --width given with its
  // default value is still found. With several given, the order of the list decides which one the
  // message names.
  for (const CLI::Option* option : options) {
    if (option->count() > 0) return option;
  }
  return nullptr;
}

// Knows the names in the build order, whether or not the catalogue holds them. Run lets such a
// name through, and GameApp then reports a scene that is not available yet with its own exit code.
bool IsGameSceneName(const std::string& name) {
  for (std::string_view n : SceneNames::kBuildOrder) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

bool AppMain::ParseClick(const std::string& text, GameOptions& o, std::string& message) {
  // Strict: digits and a decimal point only, so " 30:640,360" or "+30:..." are refused, not guessed at.
  const auto number = [](std::string_view part, float& out) {
    // from_chars alone would also take a minus sign, an exponent, "inf" or "nan"; the character
    // set shuts these out first.
    if (part.empty() || part.find_first_not_of("0123456789.") != std::string_view::npos) return false;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // Checking the end refuses "1.2.3", where the conversion stops at the second point. A number
    // too large for a float comes back as an error code.
    return ec == std::errc() && end == part.data() + part.size() && std::isfinite(out);
  };
  const std::string_view t(text);
  const std::size_t colon = t.find(':');
  // The search starts at the colon, so a comma found lies after it and the length comma - colon -
  // 1 below cannot wrap around. "1,2:3" is refused because no comma follows its colon.
  const std::size_t comma = t.find(',', colon == std::string_view::npos ? 0 : colon);
  float frame = -1, x = 0, y = 0;
  // For "30:640,360" the colon is at 2 and the comma at 6, which gives "30", three characters from
  // 3 ("640") and the rest from 7 ("360"). A frame of 1.5 fails the floor test, and the limit of
  // 1e9 keeps the cast to int in range.
  if (colon == std::string_view::npos || comma == std::string_view::npos ||
      !number(t.substr(0, colon), frame) || frame != std::floor(frame) || frame > 1e9f ||
      !number(t.substr(colon + 1, comma - colon - 1), x) || !number(t.substr(comma + 1), y)) {
    message = "--click-at \"" + text + "\": expected FRAME:X,Y, e.g. 30:640,360";
    return false;
  }
  // The single-click fields keep the first press given; later ones go to the list alone, which the
  // window loop replays by frame number.
  if (o.clicks.empty()) {
    o.clickFrame = static_cast<int>(frame);
    o.clickX = x;
    o.clickY = y;
  }
  o.clicks.push_back({static_cast<int>(frame), x, y});
  return true;
}

int AppMain::Run(int argc, char** argv) {
  // Under a file-size limit a write past it would kill the game without a word; ignored, the write
  // fails with an error the store reports and survives.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App cli{"Bus Route, a city-bus driving game. Without options it opens the game at its first scene."};
  cli.set_version_flag("--version", std::string("Bus Route ") + BUSROUTE_VERSION);
  // The options below hold references to this and the locals after it, and parse() writes through
  // them.
  GameOptions o;
  std::string level;
  std::vector<std::string> clicks;
  bool demo = false, noVsync = false;
  std::string kinds;
  for (const LevelKind& k : LevelKinds::All()) {
    kinds += (kinds.empty() ? "" : ", ") + std::string(k.name) + ":N (" + std::string(k.plural) + ")";
  }
  auto* levelOpt = cli.add_option("--level", level,
                                  "Open a level directly: " + kinds +
                                      ". Headless, the run ends at the level's end: exit 0 when "
                                      "complete, 5 when failed, 6 when its progress could not be saved")
                       ->check(kNonEmpty);
  auto* sceneOpt = cli.add_option("--scene", o.scene, "Open a scene of the catalogue by name, e.g. TestDrive")
                       ->check(kNonEmpty)
                       ->excludes(levelOpt);
  bool launcher = false;
  cli.add_flag("--launcher", launcher,
               "Open the developer's launcher (every level and test drive on one list) instead of the splash")
      ->excludes(levelOpt)
      ->excludes(sceneOpt);
  auto* autoplayOpt = cli.add_flag("--autoplay", o.autoplay, "Let the autopilot drive the bus");
  cli.add_flag("--headless", o.headless, "Run without a window or audio (servers and CI)");
  // Zero cannot be asked for, which lets later tests of frames <= 0 mean that no limit was given.
  cli.add_option("--frames", o.frames, "Stop after N frames (fixed 1/60 s steps)")
      ->check(kNonEmpty)
      ->check(CLI::Range(1, 10000000));
  auto* shot = cli.add_option("--screenshot", o.screenshotPath, "Save the last frame as PNG (needs --frames)")
                   ->check(kNonEmpty);
  cli.add_flag("--screenshot-regions", o.screenshotRegions,
               "Also write FILE.regions beside the screenshot (for the screenshot checks)")
      ->needs(shot);
  cli.add_flag("--screenshot-as-shown", o.screenshotAsShown,
               "Save the last frame as it was shown, with the pictures it kept from earlier frames")
      ->needs(shot);
  auto* dataDirOpt =
      cli.add_option("--data-dir", o.dataDir, "Keep saves, journals and the log in DIR")->check(kNonEmpty);
  // Zero is not a member, so it stays free to mean that no quality was chosen.
  cli.add_option("--quality", o.quality, "Graphics quality: 1 low, 3 medium, 5 high")
      ->check(kNonEmpty)
      ->check(CLI::IsMember({1, 3, 5}));
  auto* widthOpt = cli.add_option("--width", o.width, "Window width in pixels")
                       ->check(kNonEmpty)
                       ->check(CLI::Range(320, 7680))
                       ->capture_default_str();
  auto* heightOpt = cli.add_option("--height", o.height, "Window height in pixels")
                        ->check(kNonEmpty)
                        ->check(CLI::Range(240, 4320))
                        ->capture_default_str();
  auto* fullscreenOpt = cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen (F11 toggles)");
  auto* glesOpt =
      cli.add_flag("--gles", o.gles, "Render on an OpenGL ES 3.0 context (as on phones) through EGL");
  auto* noVsyncOpt = cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  auto* frameTimeOpt =
      cli.add_flag("--frame-time", o.showFrameTime, "Start with the frame-time readout shown (F3 toggles)");
  auto* readyOpt =
      cli.add_flag("--ready-line", o.readyLine,
                   "Print \"Ready: first playable frame\" once a frame with the bus taking input "
                   "is on screen (for launch timing)");
  auto* clickOpt = cli.add_option("--click-at", clicks,
                                  "Press the pointer at FRAME:X,Y (window pixels; for scripted checks); "
                                  "may be given again for later presses")
                       ->check(kNonEmpty);
  auto* demoOpt = cli.add_flag("--render-demo", demo, "Open the renderer demo street instead of the game");
  cli.footer(
      "Keys: W/Up throttle, S/Down brake, A D/Left Right steer, Space handbrake, E engine, 1/2/G gears,\n"
      "R reset, H horn, M mirror, P/Esc pause, F1 help, F3 frame time, F11 fullscreen. Mouse or touch\n"
      "drag turns the on-screen wheel; gamepad stick steers, triggers drive and brake.");
  // Help and version requests are thrown as exceptions that derive from ParseError. They must be
  // caught before it, or --help would end as bad usage with code 2.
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
  // The launcher is just another scene name from here on. Overwriting o.scene loses nothing, since
  // the flag excludes --scene.
  if (launcher) o.scene = LauncherScene::kName;
  std::string message;
  if (*levelOpt) {
    if (!LevelKinds::Parse(level, o.levelKind, o.level, message)) return BadUsage(cli, message);
    std::string why;
    // A count of zero means the level file gave no levels, and why completes the sentence of the
    // message. Testing it first avoids offering a range such as 1 to 0 below.
    const int count = LevelKinds::Count(*o.levelKind, &why);
    const std::string kind(o.levelKind->name);
    if (count == 0) return BadUsage(cli, "--level \"" + level + "\": the level file " + why);
    if (o.level > count) {
      return BadUsage(cli, "--level \"" + level + "\": there are " + std::to_string(count) + " " +
                               std::string(o.levelKind->plural) + " (" + kind + ":1 to " + kind + ":" +
                               std::to_string(count) + ")");
    }
    // On screen a bus-stop level that cannot be played says so itself; a headless run has nobody
    // to show it to.
    if (o.headless && o.levelKind->scene == SceneNames::kWithinCity && !PlayableLevel(level, o.level))
      return kBadUsage;
    if (o.headless && o.levelKind->scene == SceneNames::kCityToCity && !PlayableJourney(level, o.level))
      return kBadUsage;
  }
  for (const std::string& click : clicks)
    if (!ParseClick(click, o, message)) return BadUsage(cli, message);
  // The picture is taken of the last frame, and without a frame limit the loop has no last frame
  // to recognise.
  if (*shot && o.frames <= 0) return BadUsage(cli, "--screenshot needs --frames N");
  if (o.headless) {
    // The two extra screenshot flags need no entry here, because each already requires
    // --screenshot. Listing the demo option means the demo branch below is not reached in a
    // headless run.
    if (const CLI::Option* windowOnly = FirstGiven({shot, widthOpt, heightOpt, fullscreenOpt, glesOpt,
                                                    noVsyncOpt, frameTimeOpt, readyOpt, clickOpt, demoOpt})) {
      return BadUsage(cli, windowOnly->get_name() + " cannot be used with --headless (there is no window)");
    }
  }
  if (demo) {
    if (const CLI::Option* gameOnly = FirstGiven({levelOpt, sceneOpt, autoplayOpt, dataDirOpt, clickOpt})) {
      return BadUsage(cli,
                      gameOnly->get_name() +
                          " cannot be used with --render-demo (the demo street is not part of the game)");
    }
    DemoRunner::Options d;
    d.width = o.width;
    d.height = o.height;
    d.fullscreen = o.fullscreen;
    d.vsync = o.vsync;
    d.gles = o.gles;
    // The demo falls back to the highest level when no quality was given; the game leaves its
    // device's own setting alone in that case.
    d.quality = o.quality != 0 ? o.quality : 5;
    d.frames = o.frames;
    d.screenshotPath = o.screenshotPath;
    d.screenshotRegions = o.screenshotRegions;
    d.showFrameTime = o.showFrameTime;
    return DemoRunner::Run(d);
  }
  if (!o.scene.empty()) {
    // A throwaway engine, filled just to learn the scene names; the game registers the scenes
    // again in its own. An empty o.scene skips this, and GameApp picks the first scene or the
    // level's.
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
