#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Where an interface element sits on screen, relative to its parent element (or the window).
///
/// Anchors are fractions of the parent's rectangle (0,0 bottom-left .. 1,1 top-right); offsets are
/// in reference pixels (the interface is laid out for 1280 × 720 and scaled to the window), added
/// to the anchored corners. Default: stretch over the whole parent.
class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {})
      : anchorMin(anchorMin), anchorMax(anchorMax), offsetMin(offsetMin), offsetMax(offsetMax) {}

  /// A fixed-size element of size (w, h) reference pixels centred at anchor + offset.
  static UiRect Centered(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    return UiRect(anchor, anchor, {offset.x - size.x / 2, offset.y - size.y / 2},
                  {offset.x + size.x / 2, offset.y + size.y / 2});
  }

  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};
};

}  // namespace engine
