#include "game/hud/LevelHints.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/hud/StopCue.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/BusManager.h"
#include "platform/PreferenceStore.h"

LevelHints::LevelHints() {
  DefineOperation("Dismiss", [this] { Dismiss(); });
}

const char* LevelHints::TextOf(Hint hint, bool touch) {
  switch (hint) {
    case Hint::kFollowArrow:
      return touch ? "Hold GAS to drive: follow the green arrow" : "W drives: follow the green arrow";
    case Hint::kSlowDown:
      return touch ? "Bus stop ahead: hold BRAKE, slow down" : "Bus stop ahead: S brakes, slow down";
    case Hint::kHaltInBay:
      return "Halt in the WHITE bay at 2 km/h or less";
    case Hint::kContinue:
      return "Passengers aboard? Press CONTINUE";
  }
  return "";
}

void LevelHints::OnCreate() {
  if (card != nullptr) card->SetActive(false);
  active_ = CityLevels::WithinCityLoadLevel == kHintLevel;
  if (auto* store = GetEngine().Service<platform::PreferenceStore>()) seen_ = store->ReadInt(kStoreKey);
}

void LevelHints::OnFrame() {
  // Paused, nothing is new. The card goes while a panel lies over the level: its OK, under the
  // panel, must not take a tap meant for the panel's buttons.
  const bool paused = GetEngine().TimeScale() < 1.0f;
  const bool covered = paused || std::any_of(covers.begin(), covers.end(), [](const engine::SceneObject* o) {
                         return o != nullptr && o->ActiveInHierarchy();
                       });
  if (card != nullptr) card->SetActive(showing_ >= 0 && !covered);
  if (!active_ || paused) return;
  const double dt = GetEngine().DeltaTime();
  levelTime_ += dt;
  if (showing_ >= 0) {
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) Dismiss();
  }
  if (levelTime_ >= 1.0) Offer(Hint::kFollowArrow);
  if (const auto* cue = GetEngine().FindComponent<StopCue>()) {
    // When the braking starts to matter, not while the bus still stands at the start.
    const StopCue::State state = cue->GetState();
    const bool near = state == StopCue::State::kNear;
    if (near && cue->MetresToGo() < kSlowDownMetres) Offer(Hint::kSlowDown);
    if ((near && cue->MetresToGo() < kHaltMetres) || state == StopCue::State::kInside ||
        state == StopCue::State::kInBay)
      Offer(Hint::kHaltInBay);
    // Done as told: the halt hint goes once the halt is taken, not after its full time.
    if (state == StopCue::State::kHalted && showing_ == static_cast<int>(Hint::kHaltInBay)) Dismiss();
  }
  // From the stop's fade-in (when CONTINUE comes up) until the bus is released.
  const bool held = BusManager::instance != nullptr && !BusManager::instance->timeStart;
  const bool button = continueButton != nullptr && continueButton->ActiveInHierarchy();
  if (held || button) {
    Offer(Hint::kContinue);
  } else if (showing_ == static_cast<int>(Hint::kContinue)) {
    Dismiss();  // pressed: the bus drives on
  }
}

void LevelHints::Offer(Hint hint) {
  if (Seen(hint)) return;
  // In their order, and none cuts the one before short: a newcomer reads one at a time.
  const int k = static_cast<int>(hint);
  if (k > 0 && !Seen(static_cast<Hint>(k - 1))) return;
  if (showing_ >= 0 && shownFor_ < kMinSeconds) return;
  seen_ |= 1 << static_cast<int>(hint);
  if (auto* store = GetEngine().Service<platform::PreferenceStore>()) store->WriteInt(kStoreKey, seen_);
  showing_ = static_cast<int>(hint);
  shownFor_ = 0.0;
  if (hintText != nullptr) hintText->SetValue(TextOf(hint, GetEngine().Device().TouchFirst()));
  if (card != nullptr) card->SetActive(true);
}

void LevelHints::Dismiss() {
  showing_ = -1;
  if (card != nullptr) card->SetActive(false);
}
