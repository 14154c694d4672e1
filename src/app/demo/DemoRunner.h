#pragma once

#include <string>

namespace app {

/// Runs the render demo in a window: the DemoScene driven by keyboard, mouse and gamepad, with
/// sound, the F3 frame-time readout and the F1 help.
class DemoRunner {
 public:
  struct Options {
    int width = 1280;  ///< window size, logical pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  ///< OpenGL ES 3.0 context instead of desktop GL
    int quality = 5;             ///< graphics quality 1, 3 or 5
    int frames = 0;              ///< stop after this many frames; 0 runs until the window closes.
                                 ///< With a count the demo advances a fixed 1/60 s per frame.
    std::string screenshotPath;  ///< after the last frame save a PNG here
    bool screenshotRegions = false;  ///< and "<path>.regions" beside it
    bool showFrameTime = false;  ///< start with the readout shown
    bool showHelp = false;       ///< start with the help shown
  };

  /// Returns the process exit code: 0 on success, 2 when no window or GL 3.3 context opens,
  /// 3 when the renderer cannot start, 4 when the screenshot cannot be written.
  static int Run(const Options& options);

 private:
  static int RunWindow(const Options& options);
};

}  // namespace app
