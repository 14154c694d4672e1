#pragma once

#include <string>

#include "app/render/RenderFrame.h"

namespace app {

/// The desktop's own overlays drawn above every scene: the frame-time readout (F3) and the help
/// panel listing the keys (F1).
class HudOverlay {
 public:
  /// Bottom-left line of small text, e.g. the FrameTimeReadout text.
  static void AddFrameTime(RenderFrame& frame, const std::string& text);
  /// A dimmed window with "Paused" in the middle (the desktop's own pause).
  static void AddPaused(RenderFrame& frame);
  /// A centred dark panel with one line per key binding.
  static void AddHelp(RenderFrame& frame);

  struct HelpLine {
    const char* keys;
    const char* action;
  };
  /// The help lines, in the order shown.
  static const HelpLine kHelpLines[];
  static const int kHelpLineCount;
};

}  // namespace app
