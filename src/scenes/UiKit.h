#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
class DrivingControls;
class InterfaceManager;

/// The parts both in-level interfaces lay out alike (the bus-stop levels' CityInterface and the
/// journeys' IntercityInterface), built from UiBuild's blocks for 1280 × 720.
namespace UiKit {

/// The countdown at the top centre: minutes ":" seconds, written by the level's controller.
void CountdownAt(engine::SceneObject& hud, InterfaceManager& ui);
/// The driving controls at the bottom of the HUD, bound to ui's handlers: ENGINE / STOP with their
/// lights and HORN at the left, RESET and MIRROR at the right, D and R with their lights and the
/// dashboard gear button, and the steering wheel or the < > buttons. The scene places the mirror.
void DrivingControlsAt(engine::SceneObject& hud, DrivingControls& ui);

}  // namespace UiKit
