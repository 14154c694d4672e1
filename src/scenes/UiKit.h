#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
class DrivingControls;
class InterfaceManager;

/// The parts the in-level interfaces lay out alike (the bus-stop levels' CityInterface, the
/// journeys' IntercityInterface, the parking levels' FreeRideInterface, the test drive), built from
/// UiBuild's blocks for 1280 × 720.
namespace UiKit {

/// The countdown at the top centre: minutes ":" seconds, written by the level's controller.
void CountdownAt(engine::SceneObject& hud, InterfaceManager& ui);
/// The driving controls at the bottom of the HUD, bound to ui's handlers: ENGINE / STOP with their
/// lights and HORN at the left, RESET and MIRROR at the right, D and R with their lights and the
/// dashboard gear button, and the steering wheel or the < > buttons. The scene places the mirror.
void DrivingControlsAt(engine::SceneObject& hud, DrivingControls& ui);
/// The part of the driving controls a phone cannot drive without, also for a HUD that has no
/// level controls (the test drive): the steering wheel or the < > buttons at the lower left, and
/// the BRAKE and GAS pedals at the lower right.
void TouchDrivingAt(engine::SceneObject& hud);

}  // namespace UiKit
