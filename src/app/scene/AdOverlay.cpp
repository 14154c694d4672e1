/*
 * Builds the banner strip and the full-screen ad from plain panels and labels appended to the
 * frame's interface lists. BannerRect is the one source of the banner's place: Add draws from it
 * and BannerEdges measures from it, so the space kept clear matches what is drawn. Order in the
 * lists is the stacking order, so Add has to run after the scene's own interface has been put into
 * the frame.
 */
#include "app/scene/AdOverlay.h"

#include <cmath>
#include <string>

namespace app {

namespace {

UiElement Element(UiKind kind, const UiRect& rect, ColorRgba color) {
  UiElement e;
  e.kind = kind;
  e.rect = rect;
  e.color = color;
  return e;
}

UiElement Label(const UiRect& rect, std::string text, float size, ColorRgba color, bool bold = false) {
  UiElement e = Element(UiKind::kText, rect, color);
  e.text = std::move(text);
  e.fontSizePx = size;
  e.align = TextAlign::kCenter;
  e.bold = bold;
  return e;
}

// Plain video leaves the switch and shares the final return, which also covers a value outside the
// enum.
const char* KindName(platform::PresentedAdKind kind) {
  switch (kind) {
    case platform::PresentedAdKind::kInterstitial:
      return "Advertisement";
    case platform::PresentedAdKind::kRewardedVideo:
      return "Rewarded video";
    case platform::PresentedAdKind::kVideo:
      break;
  }
  return "Video advertisement";
}

}  // namespace

// Places the banner by an anchor point (ax, ay) on the window, then shifts it by the same
// fractions of its own size, so that it stays inside the edge it touches.
UiRect AdOverlay::BannerRect(platform::BannerSize size, platform::AdPosition position) {
  // Reference-pixel sizes of the banner classes; the adaptive kinds span the window's width.
  const bool wide = size != platform::BannerSize::kStandard;
  const float h = wide ? 60.0f : 50.0f;
  const float halfW = 160.0f;
  float ax = 0.5f;
  float ay = 0.0f;
  switch (position) {
    case platform::AdPosition::kTop:
      ay = 1.0f;
      break;
    case platform::AdPosition::kTopLeft:
      ax = 0.0f;
      ay = 1.0f;
      break;
    case platform::AdPosition::kTopRight:
      ax = 1.0f;
      ay = 1.0f;
      break;
    case platform::AdPosition::kBottomLeft:
      ax = 0.0f;
      break;
    case platform::AdPosition::kBottomRight:
      ax = 1.0f;
      break;
    case platform::AdPosition::kCenter:
      ay = 0.5f;
      break;
    case platform::AdPosition::kBottom:
      break;
  }
  UiRect r;
  r.anchorMinY = r.anchorMaxY = ay;
  // For a height of 50, ay = 0 gives 0 to 50, ay = 0.5 gives -25 to 25 and ay = 1 gives -50 to 0.
  r.offsetMinY = -h * ay;
  r.offsetMaxY = h * (1.0f - ay);
  // A wide banner ignores ax, so the left and right corner positions look the same as plain top or
  // bottom.
  if (wide) {
    r.anchorMinX = 0.0f;
    r.anchorMaxX = 1.0f;
  } else {
    r.anchorMinX = r.anchorMaxX = ax;
    // The width is 320: ax = 0.5 gives -160 to 160, and ax = 1 gives -320 to 0.
    r.offsetMinX = -2.0f * halfW * ax;
    r.offsetMaxX = 2.0f * halfW * (1.0f - ax);
  }
  return r;
}

void AdOverlay::BannerEdges(const std::optional<platform::DesktopDisplayAdNetwork::VisibleBanner>& banner,
                            float& bottom, float& top) {
  bottom = top = 0.0f;
  if (!banner) return;
  const UiRect r = BannerRect(banner->size, banner->position);
  const float h = r.offsetMaxY - r.offsetMinY;
  // Exact comparison works here because BannerRect assigns the anchor from the literals 0, 0.5 and
  // 1. A centred banner matches neither test and leaves both strips at 0.
  if (r.anchorMinY == 0.0f) bottom = h;
  if (r.anchorMinY == 1.0f) top = h;
}

void AdOverlay::Add(RenderFrame& frame, const std::optional<platform::PresentedAd>& presented,
                    const std::optional<platform::DesktopDisplayAdNetwork::VisibleBanner>& banner) {
  if (banner) {
    const UiRect r = BannerRect(banner->size, banner->position);
    // A neutral strip, as a placeholder for the network's creative: the unit id is for the log.
    frame.ui.push_back(Element(UiKind::kPanel, r, {0.88f, 0.89f, 0.9f, 1.0f}));
    UiRect edge = r;
    // The one-pixel line runs along the side facing the interface: 49 to 50 for a 50-high banner
    // at the bottom, -50 to -49 for one at the top.
    edge.offsetMinY = r.anchorMinY == 0.0f ? r.offsetMaxY - 1.0f : r.offsetMinY;
    edge.offsetMaxY = edge.offsetMinY + 1.0f;
    frame.ui.push_back(Element(UiKind::kPanel, edge, {0.7f, 0.71f, 0.73f, 1.0f}));
    frame.ui.push_back(Label(r, "Advertisement", 18.0f, {0.35f, 0.36f, 0.4f, 1}));
  }
  if (!presented) return;
  // The same neutral look as the banner, where the network's creative would be; the placement
  // name is configuration, for the log only.
  const UiRect all{0, 0, 1, 1, 0, 0, 0, 0};
  frame.ui.push_back(Element(UiKind::kPanel, all, {0.88f, 0.89f, 0.9f, 1.0f}));
  // The background goes in before the close button; UiLayout::HitTest searches from the back, so
  // the button wins where the two overlap.
  frame.clickables.push_back({kAdBackground, all});
  const UiRect card{0.5f, 0.5f, 0.5f, 0.5f, -300, -150, 300, 150};
  frame.ui.push_back(Element(UiKind::kPanel, card, {0.8f, 0.81f, 0.83f, 1.0f}));
  frame.ui.push_back(Label({0, 0.5f, 1, 0.5f, 0, 20, 0, 90}, KindName(presented->kind), 54.0f,
                           {0.3f, 0.31f, 0.35f, 1}, true));
  // Rounding up shows 5 for 4.2 seconds left, and 0 only once the time has run out; a negative
  // rest counts as 0.
  const int left = static_cast<int>(std::ceil(std::max(0.0, presented->secondsLeft)));
  frame.ui.push_back(Label({0, 0.5f, 1, 0.5f, 0, -60, 0, -20}, "Closes in " + std::to_string(left) + " s",
                           24.0f, {0.35f, 0.36f, 0.4f, 1}));
  // A square of 64 reference pixels, 20 in from the top and right edges.
  const UiRect close{1, 1, 1, 1, -84, -84, -20, -20};
  frame.ui.push_back(Element(UiKind::kPanel, close, {0.85f, 0.2f, 0.2f, 1}));
  frame.ui.push_back(Label(close, "X", 36.0f, {1, 1, 1, 1}, true));
  frame.clickables.push_back({kCloseButton, close});
}

}  // namespace app
