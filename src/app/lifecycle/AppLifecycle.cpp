/*
 * Switches the app between foreground and background and carries out what each change needs. Both
 * methods return early when the state already matches, so a repeated event neither pauses nor
 * counts twice.
 */
#include "app/lifecycle/AppLifecycle.h"

#include <string>

#include "app/audio/AppAudio.h"
#include "app/input/DeskControls.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "platform/PreferenceStore.h"

namespace app {

void AppLifecycle::EnterBackground() {
  if (state_ == State::kBackground) return;
  state_ = State::kBackground;
  ++backgrounded_;
  // Only a scene with a bus to drive has anything to pause (as for the pause key).
  if (engine_.FindComponent<engine::VehicleController>() != nullptr) controls_.PauseIfRunning(engine_);
  if (audio_ != nullptr) audio_->SetSuspended(true);
  // Unsaved writes are only reported here, with the store's own account of the problem.
  if (store_ != nullptr && store_->UnsavedWrites() > 0) {
    engine::DebugLog::Write("Sent to the background with " + std::to_string(store_->UnsavedWrites()) +
                            " writes not saved: " + store_->SaveProblem());
  }
}

void AppLifecycle::EnterForeground() {
  if (state_ == State::kForeground) return;
  state_ = State::kForeground;
  // Only the sound is undone; the pause stays.
  if (audio_ != nullptr) audio_->SetSuspended(false);
}

}  // namespace app
