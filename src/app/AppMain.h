#pragma once

namespace app {

/// The command line of the desktop executable. Without options it prints the version, as it did
/// before the window existed; --render-demo opens the renderer demo.
class AppMain {
 public:
  /// Parses argv and runs; returns the process exit code (non-zero with a message on a bad option).
  static int Run(int argc, char** argv);
};

}  // namespace app
