/*
 * Checks the arithmetic that places UI rectangles in the window, crops them for partial fills and
 * finds the control under a pointer. Resolved rectangles measure y upwards from the bottom edge,
 * while pointer positions measure it downwards from the top, so hit testing has to convert between
 * the two. The tests share no state and use literal inputs, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/render/UiLayout.h"

using app::Clickable;
using app::FillDirection;
using app::PixelRect;
using app::UiLayout;
using app::UiRect;

namespace {

// Non-fatal checks, so one failure still reports the other edges; failures point at these lines,
// and the callers' traces tell table cases apart.
void ExpectRect(const PixelRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_FLOAT_EQ(r.x0, x0);
  EXPECT_FLOAT_EQ(r.y0, y0);
  EXPECT_FLOAT_EQ(r.x1, x1);
  EXPECT_FLOAT_EQ(r.y1, y1);
}

}  // namespace

TEST(UiLayout, ResolvesAnchorsAndScaledOffsets) {
  struct Case {
    const char* what;
    UiRect rect;
    float uiScale;
    float x0, y0, x1, y1;
  };
  // Each rect lists its min and max anchors as window fractions, then the matching pixel offsets.
  // Only offsets scale: at scale 2 the left edge is 0.5 * 1280 - 100 * 2 = 440. The inverted case
  // would span x 650 to 630, so its max edge is pulled up to the min.
  const Case cases[] = {
      {"stretch over the window", {0, 0, 1, 1, 0, 0, 0, 0}, 1, 0, 0, 1280, 720},
      {"fixed size at top centre", {0.5f, 1, 0.5f, 1, -100, -70, 100, -10}, 1, 540, 650, 740, 710},
      {"offsets double with the ui scale", {0.5f, 1, 0.5f, 1, -100, -70, 100, -10}, 2, 440, 580, 840, 700},
      {"inset from the edges", {0, 0, 1, 0.5f, 10, 10, -10, -10}, 1, 10, 10, 1270, 350},
      {"inverted rect collapses to zero size",
       {0.5f, 0.5f, 0.5f, 0.5f, 10, 10, -10, -10},
       1,
       650,
       370,
       650,
       370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRect(UiLayout::Resolve(c.rect, 1280, 720, c.uiScale), c.x0, c.y0, c.x1, c.y1);
  }
}

TEST(UiLayout, FillKeepsThePartNearTheStartEdgeWithMatchingUvs) {
  const PixelRect r{100, 200, 300, 300};
  struct Case {
    FillDirection direction;
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  // A quarter of the 200 px width is 50 px, and of the 100 px height 25 px. The UVs are cropped by
  // the same fraction, so the image is cut off rather than squeezed.
  const Case cases[] = {
      {FillDirection::kLeftToRight, 100, 200, 150, 300, 0, 0, 0.25f, 1},
      {FillDirection::kRightToLeft, 250, 200, 300, 300, 0.75f, 0, 1, 1},
      {FillDirection::kBottomToTop, 100, 200, 300, 225, 0, 0, 1, 0.25f},
      {FillDirection::kTopToBottom, 100, 275, 300, 300, 0, 0.75f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    const auto q = UiLayout::Fill(r, 0.25f, c.direction);
    ExpectRect(q.rect, c.x0, c.y0, c.x1, c.y1);
    EXPECT_FLOAT_EQ(q.u0, c.u0);
    EXPECT_FLOAT_EQ(q.v0, c.v0);
    EXPECT_FLOAT_EQ(q.u1, c.u1);
    EXPECT_FLOAT_EQ(q.v1, c.v1);
  }
  // Out-of-range amounts clamp instead of drawing outside the rect.
  ExpectRect(UiLayout::Fill(r, 1.7f, FillDirection::kLeftToRight).rect, 100, 200, 300, 300);
  // Clamped to zero, the fill keeps its full height but has no width at the start edge.
  ExpectRect(UiLayout::Fill(r, -0.5f, FillDirection::kLeftToRight).rect, 100, 200, 100, 300);
}

TEST(UiLayout, HitTestFlipsThePointerAndPicksTheTopmost) {
  const std::vector<Clickable> clickables{
      {1, {1, 1, 1, 1, -74, -74, -10, -10}},  // pause button, top right
      {2, {0, 0, 1, 1, 0, 0, 0, 0}},          // full-screen overlay listed later, so on top
  };
  // Pointer near the top-right corner in window-system coordinates (y from the top).
  EXPECT_EQ(UiLayout::HitTest(clickables, 1250, 30, 1280, 720, 1), 2);
  // The button spans x 1206 to 1270 and y 646 to 710; pointer y 30 flips to 690, inside it.
  EXPECT_EQ(UiLayout::HitTest({clickables[0]}, 1250, 30, 1280, 720, 1), 1);
  // The same x near the bottom is outside the button.
  EXPECT_FALSE(UiLayout::HitTest({clickables[0]}, 1250, 700, 1280, 720, 1).has_value());
  EXPECT_FALSE(UiLayout::HitTest({}, 10, 10, 1280, 720, 1).has_value());
}
