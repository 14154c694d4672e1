#pragma once

#include <string>

namespace app {

struct GameOptions;

/// The command line of the desktop executable `busroute`. Exit codes: 0 done, 1 the scene asked
/// for is not built yet (or the autopilot gave up), 2 a wrong, empty or malformed flag or value, or
/// an option that cannot apply with the others (the message and the usage go to stderr), 3 no
/// window or renderer, 4 the screenshot could not be written; see GameApp for the run's own codes.
class AppMain {
 public:
  /// Parses argv and runs; returns the process exit code.
  static int Run(int argc, char** argv);

  /// Reads "FRAME:X,Y" (frame from 0, window pixels from the top-left; digits and a decimal point
  /// only); false with a message otherwise.
  static bool ParseClick(const std::string& text, GameOptions& options, std::string& message);
};

}  // namespace app
