#pragma once

namespace engine {
class Engine;
}
namespace platform {
class PreferenceStore;
}

namespace app {

class AppAudio;
class DeskControls;

/// What the app does when the system sends it to the background and brings it back (a phone's
/// home button, a call, the screen turned off; on the desktop, the window minimised).
///
/// Going to the background pauses a level as its pause button would (the pause panel, the
/// countdown held), silences the sound device, and checks that the store holds nothing unsaved
/// (every write is durable when it returns, so there is nothing to flush; a store that could not
/// save says so in the debug log). Coming back brings the sound back and leaves the level paused,
/// so the player finds the pause panel and resumes when ready. Menus are not paused: nothing in
/// them runs against the player. Each call is idempotent, so the "will" and "did" events of one
/// change may both arrive.
class AppLifecycle {
 public:
  /// The app's state in the system's eyes.
  enum class State {
    kForeground,  ///< on screen and running (the start)
    kBackground,  ///< sent away: level paused, sound off; the frame loop draws nothing
  };

  /// audio and store may be null (no sound, no store): those steps are skipped.
  AppLifecycle(engine::Engine& engine, DeskControls& controls, AppAudio* audio,
               platform::PreferenceStore* store)
      : engine_(engine), controls_(controls), audio_(audio), store_(store) {}

  void EnterBackground();
  void EnterForeground();

  State GetState() const { return state_; }
  bool InBackground() const { return state_ == State::kBackground; }
  /// Times the app went to the background (repeats of one change counted once).
  int Backgrounded() const { return backgrounded_; }

 private:
  engine::Engine& engine_;
  DeskControls& controls_;
  AppAudio* audio_;
  platform::PreferenceStore* store_;
  State state_ = State::kForeground;
  int backgrounded_ = 0;
};

}  // namespace app
