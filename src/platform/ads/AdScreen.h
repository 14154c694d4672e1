#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// What a full-screen ad shows, for the panel the desktop game draws.
enum class PresentedAdKind {
  kInterstitial,   ///< display network interstitial
  kRewardedVideo,  ///< display network rewarded video
  kVideo,          ///< a video network placement
};

/// The ad on screen now.
struct PresentedAd {
  PresentedAdKind kind = PresentedAdKind::kInterstitial;
  std::string placement;     ///< display unit id or video placement name
  double secondsLeft = 0.0;  ///< until it closes by itself
};

/// The one full-screen advertisement slot of the desktop game, shared by the desktop stand-ins of
/// both networks: at most one ad is on screen at a time. The front end draws PresentedAd() as a
/// full-screen panel with a close button bound to Close(); an ad left alone closes by itself when
/// its time runs out. Time comes only from Tick (unscaled seconds: a paused game still lets ads
/// run out), never from the wall clock.
class AdScreen {
 public:
  /// Called once when the ad leaves the screen: ranToEnd is true when its time ran out, false when
  /// the player closed it.
  using Ending = std::function<void(bool ranToEnd)>;

  /// Puts an ad on screen for seconds. Refused (false) while another ad is on screen.
  bool Present(PresentedAdKind kind, const std::string& placement, double seconds, Ending ending);
  /// The ad on screen, if any.
  const std::optional<PresentedAd>& Presented() const { return presented_; }
  /// The player closes the ad on screen; nothing when the screen is empty.
  void Close();
  /// Counts down the ad on screen; it ends when its time is up.
  void Tick(double seconds);

 private:
  void End(bool ranToEnd);

  std::optional<PresentedAd> presented_;
  Ending ending_;
};

}  // namespace platform
