/*
 * Turns SDL events into calls on the input mapper, and passes fingers, accelerometer readings and
 * app state changes to their own receivers when those are set. Start opens at most one
 * accelerometer and one game controller; Poll then empties the event queue and gives each event to
 * Handle, which picks the receiver by event type. The pad held in pad_ can change while the game
 * runs, as Handle opens and closes it on plug events. The tilt sensor has to be set before Start,
 * because Start skips the sensors without one.
 */
#include "app/input/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "app/input/TiltSensor.h"
#include "app/input/TouchControls.h"
#include "app/lifecycle/AppLifecycle.h"

namespace app {

namespace {

// Scancodes name the place of a key on the keyboard, not its letter, so W, A, S and D stay in the
// same block on other layouts. Letters and arrows share one InputKey, and a key without a case
// gives nullopt, which Handle drops.
std::optional<InputKey> KeyFor(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP:
      return InputKey::kThrottle;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN:
      return InputKey::kBrake;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT:
      return InputKey::kLeft;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT:
      return InputKey::kRight;
    case SDL_SCANCODE_SPACE:
      return InputKey::kHandbrake;
    case SDL_SCANCODE_E:
      return InputKey::kEngine;
    case SDL_SCANCODE_R:
      return InputKey::kReset;
    case SDL_SCANCODE_1:
      return InputKey::kGear1;
    case SDL_SCANCODE_2:
      return InputKey::kGear2;
    case SDL_SCANCODE_G:
      return InputKey::kGearToggle;
    case SDL_SCANCODE_H:
      return InputKey::kHorn;
    case SDL_SCANCODE_M:
      return InputKey::kMirror;
    case SDL_SCANCODE_P:
      return InputKey::kPause;
    // Android's back button arrives as the AC_BACK key, so it does what Escape does.
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return InputKey::kBack;
    case SDL_SCANCODE_TAB:
      return InputKey::kTab;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return InputKey::kShift;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return InputKey::kEnter;
    case SDL_SCANCODE_F1:
      return InputKey::kHelp;
    case SDL_SCANCODE_F3:
      return InputKey::kFrameTime;
    case SDL_SCANCODE_F11:
      return InputKey::kFullscreen;
    default:
      return std::nullopt;
  }
}

// SDL names the face buttons by their Xbox letters; they are passed on by position, A being the
// lower one. Buttons without a case, such as the stick clicks, are ignored.
std::optional<PadButton> PadFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kEast;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kNorth;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kDpadRight;
    default:
      return std::nullopt;
  }
}

// A Sint16 reaches one step further below zero than above it, so each side has its own divisor:
// 32767 gives exactly 1 and -32768 exactly -1. With a single divisor one end would miss full
// deflection or pass it. Triggers report 0 to 32767 and so come out as 0 to 1.
float AxisValue(Sint16 raw) {
  return raw >= 0 ? raw / 32767.0f : raw / 32768.0f;
}

}  // namespace

// Each device is closed before the subsystem it belongs to is shut down. SDL counts subsystem
// starts, so the two flags make sure that only a start that succeeded here is given back.
SdlInput::~SdlInput() {
  if (pad_ != nullptr) SDL_GameControllerClose(pad_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (accelerometer_ != nullptr) SDL_SensorClose(accelerometer_);
  if (sensorsStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlInput::Start() {
  // A failed sensor start leaves accelerometer_ null and goes on to the gamepads, so neither kind
  // of device depends on the other.
  if (tilt_ != nullptr && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    sensorsStarted_ = true;
    // The loop ends at the first accelerometer that opens; if opening one fails, the pointer stays
    // null and the next is tried.
    for (int i = 0; i < SDL_NumSensors() && accelerometer_ == nullptr; ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    }
    // Sensor events carry the instance id, not the device index i used for opening, so the
    // instance id is what the tilt sensor has to compare with.
    if (accelerometer_ != nullptr) tilt_->SetSensor(SDL_SensorGetInstanceID(accelerometer_));
  }
  // The phone's accelerometer is read as a sensor, not as a joystick that could pass for a pad.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  // SDL reads the hint while the joystick code starts, so the hint has to be set before this call.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i) {
    // A joystick for which SDL has no controller mapping is passed over, since its axes and
    // buttons could not be named.
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  }
}

// The window size is taken anew on each call, so touches follow a resized or rotated window.
void SdlInput::Poll(int windowWidth, int windowHeight) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, windowWidth, windowHeight);
}

// Finger positions come as fractions of the window and are multiplied up to pixels, as mouse
// positions already are: x 0.25 in a window 1280 wide becomes 320.
void SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
  const auto w = static_cast<float>(windowWidth);
  const auto h = static_cast<float>(windowHeight);
  switch (event.type) {
    case SDL_QUIT:
    // The system is about to end the app, which is handled like a closed window.
    case SDL_APP_TERMINATING:
      mapper_.OnQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Acted on at once: after this the system may stop the app without another frame.
      if (lifecycle_ != nullptr) lifecycle_->EnterBackground();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      if (lifecycle_ != nullptr) lifecycle_->EnterForeground();
      break;
    case SDL_WINDOWEVENT:
      if (lifecycle_ != nullptr && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        lifecycle_->EnterBackground();
      if (lifecycle_ != nullptr && event.window.event == SDL_WINDOWEVENT_RESTORED)
        lifecycle_->EnterForeground();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats of a held key are passed on with their own flag, so the mapper can tell them from
      // a fresh press.
      if (auto key = KeyFor(event.key.keysym.scancode)) {
        mapper_.OnKey(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      }
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse motion out of finger motion and marks it with this id. The finger
      // cases below handle the real event, so the copy is dropped.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        mapper_.OnPointerMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; skip their mouse copies so a tap counts once.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mapper_.OnPointerDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      } else {
        mapper_.OnPointerUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      // Set whichever way the finger is routed, and not cleared again in this class.
      sawFinger_ = true;
      if (touch_ != nullptr) {
        touch_->Down(event.tfinger.fingerId, event.tfinger.x * w, event.tfinger.y * h);
        // A finger may be landing on a menu button or on a driving control, so both are told. The
        // mapper gets a complete tap here, which is why lifting the finger later goes to touch_
        // alone.
        mapper_.OnTap(event.tfinger.x * w, event.tfinger.y * h);
      } else {
        mapper_.OnPointerDown(event.tfinger.x * w, event.tfinger.y * h);
      }
      break;
    case SDL_FINGERUP:
      if (touch_ != nullptr) {
        touch_->Up(event.tfinger.fingerId);
      } else {
        mapper_.OnPointerUp(event.tfinger.x * w, event.tfinger.y * h);
      }
      break;
    case SDL_FINGERMOTION:
      if (touch_ != nullptr) {
        touch_->Move(event.tfinger.fingerId, event.tfinger.x * w, event.tfinger.y * h);
      } else {
        mapper_.OnPointerMove(event.tfinger.x * w, event.tfinger.y * h);
      }
      break;
    case SDL_SENSORUPDATE:
      if (tilt_ != nullptr) {
        // The first three values are the x, y and z acceleration. The id goes along so that the
        // tilt sensor can skip readings from other sensors.
        tilt_->OnAccelerometer(event.sensor.which, event.sensor.data[0], event.sensor.data[1],
                               event.sensor.data[2]);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event which is a device index, as the open call expects; in the removal event
      // below it is an instance id. A pad plugged in while one is already held is not opened.
      if (pad_ == nullptr) pad_ = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Another pad may be the one that went away, so the instance ids are compared before
      // anything is closed.
      if (pad_ != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // A closed pad sends no more axis events, so a trigger held while unplugging would stay
        // pressed. Setting the axes to zero releases it, and the null pad_ lets the next pad
        // plugged in take over.
        mapper_.OnPadSteer(0.0f);
        mapper_.OnPadThrottle(0.0f);
        mapper_.OnPadBrake(0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Left on the stick is negative. No dead zone is applied here, so small offsets of a resting
      // stick are passed on as they are.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) mapper_.OnPadSteer(AxisValue(event.caxis.value));
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        mapper_.OnPadThrottle(AxisValue(event.caxis.value));
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        mapper_.OnPadBrake(AxisValue(event.caxis.value));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL sends button events only for opened controllers, so the pad's id is not checked here.
      if (auto b = PadFor(event.cbutton.button))
        mapper_.OnPadButton(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

}  // namespace app
