#pragma once

#include <string>

namespace app {

struct GameOptions;

/// The command line of the desktop executable `busroute`. Exit codes: 0 done, 1 the scene asked
/// for is not built yet (or the autopilot gave up), 2 a wrong flag or value (the message and the
/// usage go to stderr), 3 no window or renderer, 4 the screenshot could not be written.
class AppMain {
 public:
  /// Parses argv and runs; returns the process exit code.
  static int Run(int argc, char** argv);

  /// Reads "within-city:N" (N from 1) into the level number; false with a message otherwise.
  static bool ParseLevel(const std::string& text, int& level, std::string& message);
  /// Reads "FRAME:X,Y" (frame from 0, window pixels from the top-left); false with a message otherwise.
  static bool ParseClick(const std::string& text, GameOptions& options, std::string& message);
};

}  // namespace app
