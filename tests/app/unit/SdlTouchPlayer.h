#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/input/DeskControls.h"
#include "app/input/InputMapper.h"
#include "app/input/SdlInput.h"
#include "app/input/TiltSensor.h"
#include "app/input/TouchControls.h"
#include "app/render/UiLayout.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DriverInput.h"

/// A phone player for tests: plays whatever scene the engine shows through SDL events alone (finger
/// events on the glass, accelerometer readings of the phone held in landscape), routed as the
/// game's window loop routes them (a finger on the glass makes the device one played by touch). SdlInput
/// feeds the input mapper, the touch controls and the tilt sensor; a tap clicks the button drawn last frame;
/// the desk controls, the fingers and the tilt write the driver's controls; the tilt centre is taken afresh
/// when a scene starts; then the engine runs one frame and the HUD is laid out again at kW × kH, as the
/// renderer would.
///
/// Every SDL event that passes the queue is counted by type (an event watch), so a test can prove
/// that nothing but fingers and the sensor played. Time is driven frame by frame, never by the
/// wall clock.
class SdlTouchPlayer {
 public:
  static constexpr int kW = 1280, kH = 720;
  static constexpr float kG = 9.81f;

  engine::Engine& engine;
  engine::DriverInput driver;
  app::InputMapper mapper;
  app::SdlInput input{mapper};
  app::TouchControls touch;
  app::TiltSensor tilt;
  app::DeskControls controls;
  app::SceneRenderAdapter adapter{[](const std::string&) { return -1; }};
  app::RenderFrame frame;
  /// SDL event types seen on the queue, and how often.
  std::map<Uint32, int> events;
  /// Buttons whose binding a tap ran, by object name, in order.
  std::vector<std::string> clicked;

  /// Provides the player's DriverInput to e (call before the scene with the bus is opened).
  /// withTilt: the phone has an accelerometer (its readings reach the tilt sensor).
  explicit SdlTouchPlayer(engine::Engine& e, bool withTilt = true) : engine(e) {
    sdl_ = SDL_Init(SDL_INIT_EVENTS) == 0;
    SDL_AddEventWatch(&SdlTouchPlayer::Watch, this);
    engine.Provide<engine::DriverInput>(&driver);
    input.SetTouch(&touch);
    if (withTilt) input.SetTilt(&tilt);
  }
  ~SdlTouchPlayer() {
    SDL_DelEventWatch(&SdlTouchPlayer::Watch, this);
    SDL_Quit();
  }
  SdlTouchPlayer(const SdlTouchPlayer&) = delete;
  SdlTouchPlayer& operator=(const SdlTouchPlayer&) = delete;

  bool Started() const { return sdl_; }

  /// Lays the HUD out as the next frame would draw it (after opening a scene by hand).
  void Layout() { adapter.Fill(engine, frame, kW, kH); }

  /// The button drawn at window point x, y (pixels from the top-left), or null.
  engine::Button* ButtonAt(float x, float y) const {
    const auto id = app::UiLayout::HitTest(frame.clickables, x, y, kW, kH, frame.uiScale);
    return id ? adapter.ButtonAt(*id) : nullptr;
  }
  /// The centre of the visible, drawn button whose object is `object` (or, when null, named
  /// `name`), in window pixels from the top-left; false when it is not drawn this frame.
  bool Centre(const std::string& name, float& x, float& y,
              const engine::SceneObject* object = nullptr) const {
    for (const app::Clickable& c : frame.clickables) {
      const engine::Button* b = adapter.ButtonAt(c.id);
      if (b == nullptr || (object != nullptr ? &b->Object() != object : b->Object().Name() != name)) continue;
      const app::PixelRect r = app::UiLayout::Resolve(c.rect, kW, kH, frame.uiScale);
      x = (r.x0 + r.x1) / 2;
      y = kH - (r.y0 + r.y1) / 2;  // the layout counts from the bottom
      return true;
    }
    return false;
  }

  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / kW;
    e.tfinger.y = y / kH;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
  }
  /// A quick tap (down and up within one frame) on the drawn button of `object` or named `name`;
  /// false when no such button is drawn.
  bool Tap(const std::string& name, const engine::SceneObject* object = nullptr) {
    float x = 0, y = 0;
    if (!Centre(name, x, y, object)) return false;
    const SDL_FingerID id = nextFinger_++;
    Finger(SDL_FINGERDOWN, id, x, y);
    Finger(SDL_FINGERUP, id, x, y);
    return true;
  }
  /// One accelerometer reading of the phone held in landscape and turned `degrees` clockwise, as
  /// a steering wheel, from that hold.
  void Hold(float degrees) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = 0;
    const float a = (degrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;
    e.sensor.data[0] = -kG * std::sin(a);
    e.sensor.data[1] = kG * std::cos(a);
    e.sensor.data[2] = 0.0f;
    SDL_PushEvent(&e);
  }

  /// One frame of dt seconds as the game's window loop runs it.
  void Frame(float dt) {
    input.Poll(kW, kH);
    if (input.SawFinger()) engine.Device().SetTouchFirst(true);
    app::InputState state = mapper.Step(dt, frame.clickables, kW, kH, frame.uiScale);
    for (int id : state.clicked) {
      engine::Button* b = adapter.ButtonAt(id);
      if (b != nullptr && b->Click()) clicked.push_back(b->Object().Name());
    }
    driver.Release();
    controls.Drive(state, !state.clicked.empty(), kW, "", driver);
    touch.Drive([this](float x, float y) { return NameAt(x, y); }, kW, driver);
    if (engine.ActiveScene().Name() != tiltScene_) {
      tiltScene_ = engine.ActiveScene().Name();
      tilt.Recalibrate();
    }
    if (tilt.HasReading()) driver.tilt = tilt.Step(dt);
    controls.Act(state.actions, engine);
    engine.RunFrames(1, dt);
    Layout();
  }
  /// Events of type seen so far.
  int Seen(Uint32 type) const {
    auto it = events.find(type);
    return it == events.end() ? 0 : it->second;
  }
  /// Events seen that are neither a finger nor a sensor reading: keys, mouse, pads, anything
  /// (but the marker SDL puts at the end of each poll, which carries no input).
  std::string OtherThanTouchAndSensor() const {
    std::string out;
    for (const auto& [type, count] : events) {
      if (type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION ||
          type == SDL_SENSORUPDATE || type == SDL_POLLSENTINEL)
        continue;
      out += (out.empty() ? "" : ", ") + std::to_string(count) + " of type 0x" + Hex(type);
    }
    return out;
  }

 private:
  static int Watch(void* self, SDL_Event* e) {
    ++static_cast<SdlTouchPlayer*>(self)->events[e->type];
    return 0;
  }
  static std::string Hex(Uint32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(v));
    return text;
  }
  std::string NameAt(float x, float y) const {
    const engine::Button* b = ButtonAt(x, y);
    return b != nullptr ? b->Object().Name() : std::string();
  }

  bool sdl_ = false;
  std::string tiltScene_;
  SDL_FingerID nextFinger_ = 100;
};
