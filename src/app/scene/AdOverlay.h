#pragma once

#include <optional>

#include "app/render/RenderFrame.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/DesktopDisplayAdNetwork.h"

namespace app {

/// Draws the desktop ad stand-ins: the banner strip and the full-screen ad on the AdScreen, drawn
/// above the scene's interface.
class AdOverlay {
 public:
  /// Clickable id of the full-screen ad's close button (its handler calls AdScreen::Close).
  static constexpr int kCloseButton = -10;
  /// Clickable id covering the whole full-screen ad, so presses on it never reach the scene below.
  static constexpr int kAdBackground = -11;

  /// Appends the banner (when given) and the presented ad (when any) to frame.
  static void Add(RenderFrame& frame, const std::optional<platform::PresentedAd>& presented,
                  const std::optional<platform::DesktopDisplayAdNetwork::VisibleBanner>& banner);

  /// Where a banner of this size sits, in window-relative rect terms (reference pixels).
  static UiRect BannerRect(platform::BannerSize size, platform::AdPosition position);
  /// The strips at the bottom and top edge (reference pixels) a visible banner takes, which the
  /// interface keeps clear; 0, 0 without one (and for a centred banner, which floats over it).
  static void BannerEdges(const std::optional<platform::DesktopDisplayAdNetwork::VisibleBanner>& banner,
                          float& bottom, float& top);
};

}  // namespace app
