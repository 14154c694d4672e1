/*
 * Translates one frame's input for the vehicle and the scene. Drive writes held controls into a
 * DriverInput and remembers, from press to release, whether the pointer is turning the wheel or
 * holding a button. Act runs one-shot actions through the scene's DrivingControls if found, and
 * otherwise on the vehicle. Pausing prefers the scene's own buttons, found by the end of their
 * binding, and falls back to changing the engine's time scale, with deskPaused_ recording that
 * state.
 */
#include "app/input/DeskControls.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/DrivingControls.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/hud/TouchPedals.h"
#include "game/route/BusRescue.h"

namespace app {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  // The length test comes first because the unsigned subtraction would wrap for a text shorter
  // than tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Button* ButtonBoundTo(engine::Engine& engine, const char* operation) {
  for (engine::Button* b : engine.FindComponents<engine::Button>()) {
    if (b->IsActiveAndEnabled() && b->Interactable() && EndsWith(b->Binding(), operation)) return b;
  }
  return nullptr;
}

}  // namespace

void DeskControls::Drive(const InputState& state, bool clickedSomething, float windowWidth,
                         const std::string& heldButton, engine::DriverInput& out) {
  out.throttle = state.throttle;
  out.brake = state.brake;
  out.handbrake = state.handbrake;
  // Keys and stick steer in every scheme (the vehicle eases them); the on-screen buttons are the
  // pointer's.
  out.keyboardSteer = state.steer;
  out.steerAnalog = state.steerAnalog;
  out.leftButton = heldButton == SteeringControlsDisplay::kLeftButtonName;
  out.rightButton = heldButton == SteeringControlsDisplay::kRightButtonName;
  // The on-screen pedals press while the pointer holds them, as a finger would.
  if (heldButton == TouchPedals::kAcceleratorName) out.throttle = 1.0f;
  if (heldButton == TouchPedals::kBrakeName) out.brake = 1.0f;
  if (!state.pointerDown) {
    dragging_ = false;
    pressOnButton_ = false;
  } else if (!dragging_ && !pressOnButton_) {
    // A press is classified once, on its first frame, and keeps that role until release, so
    // sliding off a button never starts a wheel drag.
    if (clickedSomething || !heldButton.empty()) {
      pressOnButton_ = true;
    } else {
      dragging_ = true;
      dragStartX_ = state.pointerX;
    }
  }
  out.wheelHeld = dragging_;
  // With a window 1000 wide, full lock takes 200 units of travel, so dragging 50 to the right
  // gives 0.25.
  out.wheelPosition =
      dragging_ && windowWidth > 0.0f
          ? std::clamp((state.pointerX - dragStartX_) / (kWheelDragSpan * windowWidth), -1.0f, 1.0f)
          : 0.0f;
}

void DeskControls::Act(const InputActions& a, engine::Engine& engine) {
  if (a.pause) TogglePause(engine);
  auto* car = engine.FindComponent<engine::VehicleController>();
  if (auto* hud = engine.FindComponent<DrivingControls>()) {
    // The HUD's names are the indicator shown after the press: "EngineON" stops a running engine.
    if (a.engineToggle && car != nullptr) car->EngineRunning() ? hud->EngineON() : hud->EngineOFF();
    if (a.gearDrive) hud->GearD();
    if (a.gearReverse) hud->GearR();
    if (a.gearToggle && car != nullptr) car->Gears().TargetGear() < 0 ? hud->GearD() : hud->GearR();
    if (a.reset) hud->ResetBus();
    if (a.horn) hud->OnHornClick();
    if (a.mirror) hud->EnableDisableBackMirror();
    // Returning here keeps the fallback below from running the same actions a second time.
    return;
  }
  if (car == nullptr) return;
  if (a.engineToggle) car->EngineRunning() ? car->StopEngine() : car->StartEngine();
  auto* gear = engine.FindComponent<engine::GearButton>();
  const auto change = [&](int direction) {
    // Direction 0 means drive and 1 reverse; without a GearButton they become gear requests 1 and
    // -1.
    if (gear != nullptr) {
      gear->ChangeGear(direction);
    } else {
      car->RequestGear(direction == 0 ? 1 : -1);
    }
  };
  if (a.gearDrive) change(0);
  if (a.gearReverse) change(1);
  if (a.gearToggle) change(car->Gears().TargetGear() < 0 ? 0 : 1);
  if (a.reset) BusRescue::Reset(engine, *car);
  if (a.horn) {
    if (auto* source = car->Object().GetComponent<engine::AudioSource>())
      source->PlayOneShot("BusHorn", 0.8f);
  }
}

bool DeskControls::PauseIfRunning(engine::Engine& engine) {
  if (deskPaused_ || ButtonBoundTo(engine, "OnResumeClick") != nullptr) return false;
  if (engine::Button* pause = ButtonBoundTo(engine, "OnPauseClick")) return pause->Click();
  for (engine::Button* b : engine.FindComponents<engine::Button>(/*includeInactive=*/true)) {
    // The scene pauses itself, only not now (its pause button is hidden).
    if (EndsWith(b->Binding(), "OnPauseClick")) return false;
  }
  // No desktop pause is on and no active pause or resume button was found, so this toggle can only
  // switch the desktop's pause on.
  TogglePause(engine);
  return true;
}

void DeskControls::TogglePause(engine::Engine& engine) {
  // While the desktop's pause is on the buttons are skipped, so the next toggle lifts it.
  // Otherwise resume is looked for before pause, so it wins if both are active.
  if (!deskPaused_) {
    if (engine::Button* resume = ButtonBoundTo(engine, "OnResumeClick")) {
      resume->Click();
      return;
    }
    if (engine::Button* pause = ButtonBoundTo(engine, "OnPauseClick")) {
      pause->Click();
      return;
    }
  }
  deskPaused_ = !deskPaused_;
  engine.SetTimeScale(deskPaused_ ? kPausedTimeScale : 1.0f);
}

}  // namespace app
