/*
 * Passes HUD buttons on to the bus by two routes: the gear handlers use the gear button on
 * gearBox, the engine and reset handlers the vehicle controller on engineBox. Gear and engine
 * indicators are switched first, so when the component is missing the picture still changes and a
 * log line tells why nothing else did. Engine and reset therefore need engineBox filled
 * beforehand, normally by FindEngineBox.
 */
#include "game/hud/DrivingControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusRescue.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

DrivingControls::DrivingControls() {
  DefineOperation("GearD", [this] { GearD(); });
  DefineOperation("GearR", [this] { GearR(); });
  DefineOperation("EngineON", [this] { EngineON(); });
  DefineOperation("EngineOFF", [this] { EngineOFF(); });
  DefineOperation("ResetBus", [this] { ResetBus(); });
  DefineOperation("OnHornClick", [this] { OnHornClick(); });
  DefineOperation("EnableDisableBackMirror", [this] { EnableDisableBackMirror(); });
}

// Looks the controller up afresh on each call and logs a miss under the calling handler's name, so
// callers only have to skip their work on null.
engine::VehicleController* DrivingControls::Car(const char* handler) {
  engine::VehicleController* car =
      engineBox != nullptr ? engineBox->GetComponent<engine::VehicleController>() : nullptr;
  if (car == nullptr)
    engine::DebugLog::Write(TypeName() + "." + handler + ": engineBox carries no vehicle controller");
  return car;
}

// GearD passes direction 0 and GearR passes 1.
void DrivingControls::ChangeGear(int direction, const char* handler) {
  engine::GearButton* button = gearBox != nullptr ? gearBox->GetComponent<engine::GearButton>() : nullptr;
  if (button == nullptr) {
    engine::DebugLog::Write(TypeName() + "." + handler + ": gearBox carries no gear button");
    return;
  }
  button->ChangeGear(direction);
}

void DrivingControls::GearD() {
  Show(gearD, true);
  Show(gearR, false);
  ChangeGear(0, "GearD");
}

void DrivingControls::GearR() {
  Show(gearD, false);
  Show(gearR, true);
  ChangeGear(1, "GearR");
}

void DrivingControls::EngineON() {
  Show(engineOn, true);
  Show(engineOff, false);
  if (auto* car = Car("EngineON")) car->StopEngine();
}

void DrivingControls::EngineOFF() {
  Show(engineOn, false);
  Show(engineOff, true);
  if (auto* car = Car("EngineOFF")) car->StartEngine();
}

void DrivingControls::ResetBus() {
  if (auto* car = Car("ResetBus")) BusRescue::Reset(GetEngine(), *car);
  // Runs even when no controller was found, so a reset ends with the drive indicator shown and
  // drive requested.
  GearD();
}

void DrivingControls::OnHornClick() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // The setting is read at each press, so a change counts from the next press on. A missing store
  // is treated as sound off.
  if (store == nullptr || store->ReadInt("Sound") != 1) {
    engine::DebugLog::Write("Turn On Sound To Hear");
    return;
  }
  if (audioSourceForSound == nullptr) {
    engine::DebugLog::Write(TypeName() + ".OnHornClick: no audioSourceForSound");
    return;
  }
  audioSourceForSound->PlayOneShot(busHorn, 0.8f);
}

void DrivingControls::EnableDisableBackMirror() {
  backMirrorBool = !backMirrorBool;
  Show(backMirror, backMirrorBool);
}

// Clears the flag together with the view, so that the next toggle shows the mirror.
void DrivingControls::HideBackMirror() {
  backMirrorBool = false;
  Show(backMirror, false);
}

void DrivingControls::FindEngineBox() {
  auto* car = GetEngine().FindComponent<engine::VehicleController>();
  // Overwrites engineBox even with null, so a reference set earlier does not survive a failed
  // search.
  engineBox = car != nullptr ? &car->Object() : nullptr;
}
