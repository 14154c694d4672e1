/*
 * Holds one ad until Close or a Tick that uses up its time, both of which finish through End.
 */
#include "platform/ads/AdScreen.h"

#include <utility>

namespace platform {

bool AdScreen::Present(PresentedAdKind kind, const std::string& placement, double seconds, Ending ending) {
  if (presented_) return false;
  presented_ = PresentedAd{kind, placement, seconds > 0.0 ? seconds : 0.0};
  ending_ = std::move(ending);
  return true;
}

void AdScreen::Close() {
  if (presented_) End(false);
}

void AdScreen::Tick(double seconds) {
  if (!presented_ || seconds <= 0.0) return;
  presented_->secondsLeft -= seconds;
  // The tolerance absorbs rounding: ten ticks of 0.1 from 1.0 leave about 1.4e-16, not zero.
  if (presented_->secondsLeft <= 1e-9) End(true);
}

void AdScreen::End(bool ranToEnd) {
  // Clear first: the ending may put the next ad on screen.
  presented_.reset();
  Ending ending = std::exchange(ending_, {});
  if (ending) ending(ranToEnd);
}

}  // namespace platform
