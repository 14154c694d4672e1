/*
 * Polls the preference store and turns what it finds into an on-screen warning and a line for the
 * log. Update compares the store's count of unsaved writes with the count from its last look,
 * moves the state and prepares the banner's text; AddTo then draws what that state asks for. AddTo
 * appends to frame.ui, which SceneRenderAdapter::Fill clears, so it has to run after Fill.
 */
#include "app/scene/SaveNotice.h"

#include "platform/PreferenceStore.h"

namespace app {

std::string SaveNotice::Update(const platform::PreferenceStore& store, float dt) {
  const std::string problem = store.SaveProblem();
  const int unsaved = store.UnsavedWrites();
  std::string line;
  if (problem.empty() && unsaved == 0) {
    state_ = State::kSaving;
    return line;
  }
  const bool newFailure = unsaved > unsavedSeen_;
  if (newFailure) {
    line = "progress could not be saved (" + (problem.empty() ? std::string("unknown error") : problem) +
           "); " + std::to_string(unsaved) + (unsaved == 1 ? " change" : " changes") +
           " of this run kept in memory only";
  }
  // The second test catches a store that has a problem but no lost writes: the count stays 0, so
  // no line is returned, yet the banner still goes up.
  if (newFailure || state_ == State::kSaving) {
    // A store that could not be used from the start has lost nothing yet: say what will happen.
    text_ = std::string(unsaved > 0 ? "Progress could not be saved" : "Progress will not be saved") +
            (problem.empty() ? std::string() : ": " + problem);
    state_ = State::kBanner;
    // A new failure restarts the countdown, even from the badge: one that comes 5 s into the
    // banner keeps it up until 13 s.
    bannerLeft_ = kBannerSeconds;
  } else if (state_ == State::kBanner) {
    bannerLeft_ -= dt;
    if (bannerLeft_ <= 0.0f) state_ = State::kBadge;
  }
  unsavedSeen_ = unsaved;
  return line;
}

void SaveNotice::AddTo(RenderFrame& frame) const {
  if (state_ == State::kSaving) return;
  UiElement panel;
  panel.kind = UiKind::kPanel;
  UiElement text;
  text.kind = UiKind::kText;
  text.bold = true;
  if (state_ == State::kBanner) {
    // Below the countdown and the top-corner panels, across the middle of the screen.
    panel.rect = {0.5f, 1.0f, 0.5f, 1.0f, -430, -226, 430, -146};
    panel.color = {0.55f, 0.08f, 0.06f, 0.92f};
    text.rect = {0.5f, 1.0f, 0.5f, 1.0f, -420, -188, 420, -152};
    text.text = text_;
    text.fontSizePx = 26;
    text.align = TextAlign::kCenter;
    frame.ui.push_back(panel);
    frame.ui.push_back(text);
    UiElement detail = text;
    detail.rect = {0.5f, 1.0f, 0.5f, 1.0f, -420, -220, 420, -190};
    detail.text = "You can keep playing; what you earn now is kept until the game closes";
    detail.fontSizePx = 19;
    detail.bold = false;
    detail.color = {1.0f, 0.88f, 0.85f, 1};
    frame.ui.push_back(detail);
    return;
  }
  panel.rect = {0.5f, 1.0f, 0.5f, 1.0f, -130, -154, 130, -126};
  panel.color = {0.55f, 0.08f, 0.06f, 0.8f};
  text.rect = {0.5f, 1.0f, 0.5f, 1.0f, -125, -152, 125, -128};
  text.text = "Progress is not being saved";
  text.fontSizePx = 17;
  text.align = TextAlign::kCenter;
  frame.ui.push_back(panel);
  frame.ui.push_back(text);
}

}  // namespace app
