/*
 * Checks a gear button press, then passes it to the vehicle's gearbox as a delayed request.
 */
#include "engine/vehicle/GearButton.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void GearButton::OnCreate() {
  if (controller == nullptr) controller = GetEngine().FindComponent<VehicleController>();
}

void GearButton::ChangeGear(int direction) {
  if (direction != 0 && direction != 1) {
    DebugLog::Write("GearButton on \"" + Object().Name() + "\" has no gear direction " +
                    std::to_string(direction) + " (0 drive, 1 reverse)");
    return;
  }
  if (controller == nullptr) {
    DebugLog::Write("GearButton on \"" + Object().Name() + "\" has no vehicle controller");
    return;
  }
  // Semi-automatic mode lets Gearbox::Step shift up from first by itself. Reverse stays in until
  // another request, because Step makes no choice for gears below 1.
  controller->Gears().SetMode(Gearbox::Mode::kSemiAutomatic);
  if (auto* audio = controller->Object().GetComponent<AudioSource>()) audio->PlayOneShot("GearShift");
  controller->RequestGear(direction == 0 ? 1 : -1);
}

}  // namespace engine
