/*
 * Turns anchored interface rects into window pixels, cuts them to a fill amount and finds which
 * clickable lies under the pointer. HitTest goes through Resolve, so with the same window size and
 * scale a press matches the rect resolved for drawing.
 */
#include "app/render/UiLayout.h"

#include <algorithm>

namespace app {

PixelRect UiLayout::Resolve(const UiRect& rect, float width, float height, float uiScale) {
  PixelRect r;
  // Only offsets scale: anchor 0.5 in a 1280-pixel window with offset -300 at scale 0.5 gives 640
  // - 150 = 490.
  r.x0 = rect.anchorMinX * width + rect.offsetMinX * uiScale;
  r.y0 = rect.anchorMinY * height + rect.offsetMinY * uiScale;
  r.x1 = rect.anchorMaxX * width + rect.offsetMaxX * uiScale;
  r.y1 = rect.anchorMaxY * height + rect.offsetMaxY * uiScale;
  r.x1 = std::max(r.x1, r.x0);
  r.y1 = std::max(r.y1, r.y0);
  return r;
}

FilledQuad UiLayout::Fill(const PixelRect& rect, float fillAmount, FillDirection direction) {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  FilledQuad q;
  q.rect = rect;
  switch (direction) {
    case FillDirection::kLeftToRight:
      // Rect and texture coordinates are cut by the same fraction, so the picture is revealed and
      // not squeezed: at 0.25, a 200-pixel image shows 50 pixels with u1 = 0.25.
      q.rect.x1 = rect.x0 + rect.Width() * f;
      q.u1 = f;
      break;
    case FillDirection::kRightToLeft:
      q.rect.x0 = rect.x1 - rect.Width() * f;
      q.u0 = 1.0f - f;
      break;
    case FillDirection::kBottomToTop:
      q.rect.y1 = rect.y0 + rect.Height() * f;
      q.v1 = f;
      break;
    case FillDirection::kTopToBottom:
      q.rect.y0 = rect.y1 - rect.Height() * f;
      q.v0 = 1.0f - f;
      break;
  }
  return q;
}

std::optional<int> UiLayout::HitTest(const std::vector<Clickable>& clickables, float pointerX, float pointerY,
                                     float width, float height, float uiScale) {
  const float y = height - pointerY;
  // Later entries lie on top, so the search runs from the back.
  for (auto it = clickables.rbegin(); it != clickables.rend(); ++it) {
    if (Resolve(it->rect, width, height, uiScale).Contains(pointerX, y)) return it->id;
  }
  return std::nullopt;
}

}  // namespace app
