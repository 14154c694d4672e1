/*
 * Checks what going to the background and coming back do to a running level, a menu, the sound and
 * the saved preferences. Most tests push SDL events onto the real queue, and one Poll drains them
 * through SdlInput into the AppLifecycle set on it; the menu test calls the lifecycle directly.
 * The pause is then read back from the shown panels and the engine's time scale, the sound from
 * AppAudio. Events pushed have no effect until Poll runs, so the expectations come after it.
 */
#include "app/lifecycle/AppLifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/audio/AppAudio.h"
#include "app/input/DeskControls.h"
#include "app/input/InputMapper.h"
#include "app/input/SdlInput.h"
#include "platform/SqlitePreferenceStore.h"
#include "scenes/NewCityLevelFixture.h"

namespace {

using app::AppAudio;

// SDL's event queue alone (no window, no sound device): the events below are the ones the system
// sends, pushed by hand and drained by the game's own SdlInput.
struct SdlEvents {
  // A constructor cannot use ASSERT_TRUE, so the result is kept in ok and each test asserts it
  // before relying on events.
  SdlEvents() { ok = SDL_Init(SDL_INIT_EVENTS) == 0; }
  ~SdlEvents() { SDL_Quit(); }
  bool ok = false;
};

void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// A window event carries its kind in a second field: type says only SDL_WINDOWEVENT, and
// window.event, a Uint8, says which one.
void PushWindow(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&e);
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

// Bus-stop level 1 with nobody driving, and the app's lifecycle wired as the game wires it.
struct InLevel : NewCityLevelFixture {
  // Declared first so that SDL is up before the members below are built and is shut down after
  // they are destroyed.
  SdlEvents sdl;
  AppAudio audio;
  app::DeskControls controls;
  app::InputMapper mapper;
  app::SdlInput input{mapper};
  // Built from the members above it and the fixture's engine and store, so it has to stay below
  // controls and audio.
  app::AppLifecycle lifecycle{engine, controls, &audio, &store};

  // One second of play lets the level reach its game panel before a test sends it anything.
  InLevel() : NewCityLevelFixture(/*autoplay=*/false) {
    Open(1);
    Seconds(1.0);
    input.SetLifecycle(&lifecycle);
  }
  void Poll() { input.Poll(1280, 720); }
};

}  // namespace

TEST(AppLifecycle, BackgroundPausesTheLevelLikeItsPauseButtonAndTheWayBackShowsThePausePanel) {
  InLevel f;
  ASSERT_TRUE(f.sdl.ok) << SDL_GetError();
  ASSERT_TRUE(f.Shown(f.Ui().gamePlayPanel));
  ASSERT_FALSE(f.Shown(f.Ui().pauseMenuPanel));
  const float timer = f.Bus().timer;

  // Android sends both; the pause happens once.
  Push(SDL_APP_WILLENTERBACKGROUND);
  // Both events are queued before the single Poll, so they are handled in the same drain and still
  // count as one trip to the background.
  Push(SDL_APP_DIDENTERBACKGROUND);
  f.Poll();
  EXPECT_TRUE(f.lifecycle.InBackground());
  EXPECT_EQ(f.lifecycle.Backgrounded(), 1);
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel)) << "paused as by the pause button";
  EXPECT_FALSE(f.Shown(f.Ui().gamePlayPanel));
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), app::DeskControls::kPausedTimeScale);
  EXPECT_TRUE(f.audio.Suspended()) << "the sound stops";

  // A long time away costs the countdown (all but) nothing.
  f.Seconds(30.0);
  // The timer was read before the events; thirty seconds later it may differ by at most 0.1.
  EXPECT_NEAR(f.Bus().timer, timer, 0.1f);

  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  f.Poll();
  // Coming back ends the background state and the sound's suspension, but leaves the pause panel
  // and the paused time scale in place.
  EXPECT_FALSE(f.lifecycle.InBackground());
  EXPECT_FALSE(f.audio.Suspended());
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel)) << "the player comes back to the pause panel";
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), app::DeskControls::kPausedTimeScale);

  // Away again while already paused: it stays paused (a second pause must not resume it).
  Push(SDL_APP_WILLENTERBACKGROUND);
  f.Poll();
  // The count goes up per trip away, even when the level was already paused and nothing on screen
  // changes.
  EXPECT_EQ(f.lifecycle.Backgrounded(), 2);
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
  Push(SDL_APP_DIDENTERFOREGROUND);
  f.Poll();

  ASSERT_TRUE(f.Click("PauseMenuPanel", "ResumeButton"));
  f.Seconds(0.5);
  EXPECT_TRUE(f.Shown(f.Ui().gamePlayPanel)) << "resumed by the player, not by coming back";
  EXPECT_FLOAT_EQ(f.engine.TimeScale(), 1.0f);
}

TEST(AppLifecycle, AMinimisedWindowCountsAsTheBackgroundOnTheDesktop) {
  InLevel f;
  ASSERT_TRUE(f.sdl.ok) << SDL_GetError();
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  f.Poll();
  EXPECT_TRUE(f.lifecycle.InBackground());
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
  // Restoring the window is the counterpart of returning to the foreground: the background ends,
  // the pause panel stays.
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  f.Poll();
  EXPECT_FALSE(f.lifecycle.InBackground());
  EXPECT_TRUE(f.Shown(f.Ui().pauseMenuPanel));
}

TEST(AppLifecycle, AMenuIsNotPausedButGoesQuiet) {
  SdlEvents sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  engine::Engine engine;
  // The scene holds a single object and no level, so there is no play to pause: time scale stays 1
  // and DeskPaused stays false while the sound is still suspended.
  engine.ActiveScene().CreateObject("Menu");
  AppAudio audio;
  app::DeskControls controls;
  // No preference store here, so entering the background must also work with a null one.
  app::AppLifecycle lifecycle(engine, controls, &audio, nullptr);
  lifecycle.EnterBackground();
  EXPECT_FLOAT_EQ(engine.TimeScale(), 1.0f);
  EXPECT_FALSE(controls.DeskPaused());
  EXPECT_TRUE(audio.Suspended());
  lifecycle.EnterForeground();
  EXPECT_FALSE(audio.Suspended());
}

TEST(AppLifecycle, EveryWriteMadeBeforeTheBackgroundIsOnDiskWhenTheAppIsKilledThere) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("busroute_lifecycle_" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(dir);
  {
    // This block ends before remove_all, so both stores on prefs.db are destroyed before their
    // directory is deleted.
    InLevel f;
    ASSERT_TRUE(f.sdl.ok) << SDL_GetError();
    platform::SqlitePreferenceStore disk(dir / "prefs.db");
    f.engine.Provide<platform::PreferenceStore>(&disk);
    app::AppLifecycle lifecycle(f.engine, f.controls, &f.audio, &disk);
    // The fixture's own lifecycle was built on the fixture's store; the event has to reach this
    // one, which holds disk.
    f.input.SetLifecycle(&lifecycle);
    disk.WriteInt("Cash", 1234);
    disk.WriteText("Settings", "music off");
    Push(SDL_APP_WILLENTERBACKGROUND);
    f.Poll();
    ASSERT_TRUE(lifecycle.InBackground());
    // The system kills the app here: another process opening the file sees every write, while
    // this one still holds it open and never closed it.
    platform::SqlitePreferenceStore afterKill(dir / "prefs.db");
    EXPECT_EQ(afterKill.ReadInt("Cash"), 1234);
    EXPECT_EQ(afterKill.ReadText("Settings"), "music off");
    // Read while disk is still open, so the writes were settled by entering the background and not
    // by the destructor.
    EXPECT_EQ(disk.UnsavedWrites(), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(AppLifecycle, TheBackKeyAndEscapeAreTheScenesBackOrPause) {
  SdlEvents sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  for (SDL_Scancode code : {SDL_SCANCODE_AC_BACK, SDL_SCANCODE_ESCAPE}) {
    SCOPED_TRACE(SDL_GetScancodeName(code));
    // A new mapper for each key, so an action left over from the first cannot pass the second.
    app::InputMapper mapper;
    app::SdlInput input(mapper);
    PushKey(code, true);
    // Press and release arrive in the same Poll; the tap must still show up as an action in the
    // next Step.
    PushKey(code, false);
    input.Poll(1280, 720);
    const app::InputState state = mapper.Step(1.0f / 60.0f, {}, 1280, 720, 1.0f);
    EXPECT_TRUE(state.actions.back) << "a menu's back button";
    EXPECT_TRUE(state.actions.pause) << "a level's pause";
  }
}
