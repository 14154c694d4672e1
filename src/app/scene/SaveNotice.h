#pragma once

#include <string>

#include "app/render/RenderFrame.h"

namespace platform {
class PreferenceStore;
}

namespace app {

/// Tells the player when progress is not being saved: a banner drawn over every scene (with the ad
/// overlay, above the scene's own interface) naming why, and a line for standard error for each
/// write that failed.
///
/// States:
///  - kSaving: every write is kept; nothing is drawn;
///  - kBanner: the store has a save problem that is new (at start, or a write failed since the last
///    look); the banner shows for kBannerSeconds of real time, longer when writes keep failing;
///  - kBadge:  the problem remains; a small reminder stays at the top, below the countdown, for the
///    rest of the run.
class SaveNotice {
 public:
  enum class State { kSaving, kBanner, kBadge };

  /// How long the banner stays after the last new failure, seconds of real time.
  static constexpr float kBannerSeconds = 8.0f;

  /// Looks at the store once a frame (dt: real seconds since the last look). Returns the line to
  /// print on standard error when writes failed since the last look, else "".
  std::string Update(const platform::PreferenceStore& store, float dt);

  /// Appends the banner or the badge for the current state.
  void AddTo(RenderFrame& frame) const;

  State GetState() const { return state_; }
  /// The banner's text, e.g. "Progress could not be saved: No space left on device".
  const std::string& Text() const { return text_; }

 private:
  State state_ = State::kSaving;
  float bannerLeft_ = 0.0f;
  int unsavedSeen_ = 0;
  std::string text_;
};

}  // namespace app
