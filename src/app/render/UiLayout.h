#pragma once

#include <optional>
#include <vector>

#include "app/render/RenderFrame.h"

namespace app {

/// A resolved rectangle in window pixels, origin at the lower-left corner, y up.
struct PixelRect {
  float x0 = 0.0f, y0 = 0.0f;  ///< lower-left corner
  float x1 = 0.0f, y1 = 0.0f;  ///< upper-right corner

  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// The part of an image left visible by its fill amount, with the matching texture coordinates.
struct FilledQuad {
  PixelRect rect;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

/// Window-space layout of UI rects; pure arithmetic so it is shared by drawing and hit testing.
class UiLayout {
 public:
  /// Resolves anchors and offsets against a window of width x height pixels. Offsets are multiplied
  /// by uiScale. A rect whose max lies left of or below its min is returned with zero size.
  static PixelRect Resolve(const UiRect& rect, float width, float height, float uiScale);

  /// The visible part of rect for a fill amount (clamped to 0..1) growing from the given edge.
  static FilledQuad Fill(const PixelRect& rect, float fillAmount, FillDirection direction);

  /// The id of the topmost clickable containing the pointer, if any. The pointer is given in the
  /// window system's convention (pixels from the TOP-left corner).
  static std::optional<int> HitTest(const std::vector<Clickable>& clickables, float pointerX, float pointerY,
                                    float width, float height, float uiScale);
};

}  // namespace app
