#pragma once

#include "app/input/InputMapper.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace app {

class AppLifecycle;
class TiltSensor;
class TouchControls;

/// Feeds SDL keyboard, mouse, touch and game-controller events into an InputMapper. Opens the
/// first game controller present and any plugged in later.
class SdlInput {
 public:
  explicit SdlInput(InputMapper& mapper) : mapper_(mapper) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Starts the game-controller subsystem (failure only disables gamepads) and, when a tilt
  /// sensor is set, opens the first accelerometer (a phone's; none on most desktops).
  void Start();
  /// Where the accelerometer's readings go (none: ignored). Set before Start.
  void SetTilt(TiltSensor* tilt) { tilt_ = tilt; }
  /// Where the system's background and foreground events go (none: ignored). Android sends
  /// SDL_APP_WILLENTERBACKGROUND before it stops the app; the desktop's minimised window counts too.
  void SetLifecycle(AppLifecycle* lifecycle) { lifecycle_ = lifecycle; }
  /// Where fingers go (several at once, each holding its own control). None: the first finger acts
  /// as the pointer, as a mouse would.
  void SetTouch(TouchControls* touch) { touch_ = touch; }
  /// Drains the SDL event queue. windowWidth/Height convert touch positions (0..1) to pixels.
  void Poll(int windowWidth, int windowHeight);
  /// Whether a finger has come down on the screen since Start (the player plays by touch).
  bool SawFinger() const { return sawFinger_; }

 private:
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
  InputMapper& mapper_;
  _SDL_GameController* pad_ = nullptr;
  AppLifecycle* lifecycle_ = nullptr;
  TouchControls* touch_ = nullptr;
  TiltSensor* tilt_ = nullptr;
  _SDL_Sensor* accelerometer_ = nullptr;
  bool sensorsStarted_ = false;
  bool started_ = false;
  bool sawFinger_ = false;
};

}  // namespace app
