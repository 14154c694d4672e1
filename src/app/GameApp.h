#pragma once

#include "app/GameOptions.h"

namespace engine {
class Engine;
}

namespace app {

/// The desktop game: the game's services and carry-over objects, the scene catalogue, and the frame
/// loop (input, the engine's frame, the ad stand-ins, drawing and sound). With a window the loop
/// runs on real frame times (fixed 1/60 s when a frame count is given, for repeatable runs);
/// headless it runs fixed 1/60 s frames without window, GL or audio, and a bus-stop level ends the
/// run at its complete panel (result printed, exit 0) or its fail panel (kLevelFailed). Whenever
/// progress is not being saved, a notice over every scene tells the player why (SaveNotice), each
/// failed write is reported on stderr, and the run exits with kNotSaved.
class GameApp {
 public:
  /// Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kSceneUnavailable = 1;  ///< the scene asked for is not built yet
  static constexpr int kAutopilotStuck = 1;    ///< --autoplay gave up
  static constexpr int kNoWindow = 3;          ///< no window or GL 3.3 context, or no renderer
  static constexpr int kScreenshotFailed = 4;
  static constexpr int kLevelFailed = 5;  ///< headless: the bus-stop level ended on its fail panel
  /// Progress of this run could not be saved (the store could not be used, or a write failed);
  /// the run itself went on, and stderr says why.
  static constexpr int kNotSaved = 6;

  static int Run(const GameOptions& options);

  /// Whether the d-pad and the pad's A and B move through the on-screen buttons (MenuFocus) rather
  /// than drive: in a scene without a bus, and in a level whose bus is not in the player's hands
  /// (paused, held at a stop or a journey's DRIVE ON overlay, on an end panel).
  static bool PadNavigatesButtons(engine::Engine& engine);
};

}  // namespace app
