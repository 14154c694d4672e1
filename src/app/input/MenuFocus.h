#pragma once

#include <optional>
#include <vector>

#include "app/input/InputState.h"
#include "app/render/RenderFrame.h"
#include "app/render/UiLayout.h"

namespace app {

/// Moving through the on-screen buttons without a pointer: Tab and Shift+Tab step through them in
/// their drawing order, the arrows (or the d-pad) go to the nearest button in that direction, Enter
/// (gamepad A) presses the focused one and Escape (gamepad B) presses the back button drawn on top.
///
/// Nothing is focused until the first move; the focused button is drawn with a bright frame. It
/// stays focused while it is on screen from frame to frame (known by its key, e.g. its button), and
/// the focus is dropped when it goes away. Pure logic: the front end hands over the frame's buttons.
class MenuFocus {
 public:
  /// One button of the frame that can take the focus.
  struct Target {
    int id = 0;                 ///< clickable id of this frame
    const void* key = nullptr;  ///< stays the same while the button lives
    PixelRect rect;             ///< window pixels, y up
    bool cancel = false;        ///< a back button
    /// On the window drawn on top (after the last element that catches the pointer): the first
    /// move from no focus starts here.
    bool inFront = true;
  };

  /// Applies this frame's navigation. arrows: the arrows, the d-pad, A and B navigate (a scene
  /// without a bus to drive); Tab and Enter always do. Returns the id of the button to press, if any.
  std::optional<int> Step(const InputActions& actions, const std::vector<Target>& targets, bool arrows);

  /// The focused button's rect among targets (after Step), or nothing.
  std::optional<PixelRect> FocusedRect(const std::vector<Target>& targets) const;
  /// Appends the focus frame around rect (window pixels) to the frame's interface, on top.
  static void AddFrame(RenderFrame& frame, const PixelRect& rect, float uiScale);

  static constexpr float kFrameWidth = 4.0f;  ///< window pixels

 private:
  const void* focused_ = nullptr;
};

}  // namespace app
