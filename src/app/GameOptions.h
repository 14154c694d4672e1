#pragma once

#include <string>
#include <vector>

namespace app {

struct LevelKind;

/// How the desktop game was asked to run (filled from the command line).
struct GameOptions {
  std::string scene;                     ///< scene to open; empty: the game's first scene
  const LevelKind* levelKind = nullptr;  ///< the kind of level to open directly; null: none
  int level = 0;                         ///< with levelKind: the level number, from 1
  bool autoplay = false;                 ///< the autopilot drives
  bool headless = false;                 ///< no window, no GL, no audio; fixed 1/60 s frames
  int frames = 0;              ///< stop after this many frames (0: until closed; headless: kHeadlessFrames)
  std::string screenshotPath;  ///< save the last frame as PNG
  bool screenshotRegions = false;  ///< also write "<path>.regions" (where the checks should look)
  /// Save the last frame as the player saw it: a frame that continues the last one shows the world
  /// and mirror pictures it keeps from earlier frames (default false: the saved frame draws its own).
  bool screenshotAsShown = false;
  std::string dataDir;  ///< saves, journals and the log; empty: the default
  int quality = 0;      ///< 1, 3 or 5 sets the device's graphics quality; 0 leaves it
  int width = 1280;     ///< window size, logical pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool gles = false;  ///< render on an OpenGL ES 3.0 context, as phones do
  bool showFrameTime = false;
  bool readyLine = false;  ///< say on stdout when the first playable frame is on screen
  /// A press injected at a frame (for the screenshot check): frame < 0 means none.
  int clickFrame = -1;
  float clickX = 0.0f, clickY = 0.0f;  ///< window pixels from the top-left
  /// Every injected press, in the order given (the first is also clickFrame, clickX, clickY).
  struct Click {
    int frame = -1;
    float x = 0.0f, y = 0.0f;
  };
  std::vector<Click> clicks;

  /// Frames a headless run without --frames is given before it stops (10 minutes of game time).
  static constexpr int kHeadlessFrames = 36000;
};

}  // namespace app
