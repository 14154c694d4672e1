#include "game/hud/StopCue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}

// The point lies over the footprint of the box collider on the object (its centre and size, the
// object's rotation); height does not count, the bus's origin is on the road under the volume.
bool Inside(const engine::SceneObject& volume, const engine::Vec3& point) {
  const auto* box = volume.GetComponent<engine::BoxCollider>();
  if (box == nullptr) return false;
  const engine::Vec3 local = volume.InverseTransformPoint(point) - box->Center();
  const engine::Vec3 half = box->Size() * 0.5f;
  return std::fabs(local.x) <= half.x && std::fabs(local.z) <= half.z;
}

// The right bay of a stop: the active "RightParking" object nearest its volume.
engine::SceneObject* RightBayOf(engine::Engine& engine, const engine::SceneObject& volume) {
  engine::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const engine::Vec3 at = volume.Position();
  for (engine::SceneObject* bay : engine.FindAllWithTag("RightParking")) {
    const float d = (bay->Position() - at).Length();
    if (d < bestDistance) {
      best = bay;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

std::string StopCue::NearLine(float metres, Side side) {
  // In steps of 5 m, so the line does not flicker while the bus rolls.
  const int m = std::max(5, static_cast<int>(std::lround(metres / 5.0f)) * 5);
  const char* keep = side == Side::kLeft ? ", keep left" : side == Side::kRight ? ", keep right" : "";
  return "Bus stop in " + std::to_string(m) + " m: slow down" + keep;
}

std::string StopCue::InsideLine(Side side) {
  if (side == Side::kAhead) return kSlowDownLine;
  return std::string("Halt in the WHITE bay on your ") + (side == Side::kLeft ? "left" : "right") +
         ": slow to 2 km/h";
}

void StopCue::OnLateFrame() {
  const DropPassengers* route = DropPassengers::instance;
  const BusManager* bus = BusManager::instance;
  if (route == nullptr || bus == nullptr) {
    Show(State::kNone);
    return;
  }
  // From the halt until the bus is released (the exchange, then the fade until CONTINUE).
  if (DropPassengers::isArrived || !bus->timeStart) {
    Show(State::kHalted);
    return;
  }
  const int next = BusManager::busStopCount;
  if (next < 0 || next >= route->busStopsInLevel ||
      static_cast<std::size_t>(next) >= route->busStops.size() ||
      route->busStops[static_cast<std::size_t>(next)] == nullptr) {
    Show(State::kNone);
    return;
  }
  const engine::SceneObject& volume = *route->busStops[static_cast<std::size_t>(next)];
  const engine::Vec3 at = bus->Object().Position();
  const float speed = bus->busManager != nullptr ? bus->busManager->CurrentSpeed() : 0.0f;
  if (!volume.ActiveInHierarchy() || (at - volume.Position()).Length() > kMarkerDistance) {
    Show(State::kNone);
    return;
  }
  Side side = Side::kAhead;
  engine::SceneObject* bay = RightBayOf(GetEngine(), volume);
  if (bay != nullptr) {
    const float across =
        engine::Vec3::Dot(bay->Position() - at, bus->Object().Rotation().Rotate(engine::Vec3::Right()));
    if (across > kSideMetres) side = Side::kRight;
    if (across < -kSideMetres) side = Side::kLeft;
  }
  if (bayMarker != nullptr) {
    if (bay != nullptr) {
      bobTime_ += GetEngine().DeltaTime();
      const float bob = kMarkerBob * static_cast<float>(std::sin(bobTime_ * 3.0));
      bayMarker->SetPosition(bay->Position() + engine::Vec3{0.0f, kMarkerHeight + bob, 0.0f});
      bayMarker->SetRotation(bay->Rotation());
    }
  }
  const bool inside = Inside(volume, at);
  Show(inside && speed > BusManager::kHaltSpeed ? State::kInside : State::kNear);
  if (state_ == State::kInside && cueText != nullptr && side != shownSide_)
    cueText->SetValue(InsideLine(side));
  if (state_ == State::kNear && cueText != nullptr) {
    // Distance along the road to the stop's near edge, as the driver judges it.
    const auto* box = volume.GetComponent<engine::BoxCollider>();
    const float halfLength = box != nullptr ? box->Size().z * 0.5f : 0.0f;
    const float metres = std::max(0.0f, -volume.InverseTransformPoint(at).z - halfLength);
    // Inside the volume but already slow, and not taken (the wrong bay): which way the right one is.
    const int step = inside ? -2 : static_cast<int>(metres / 5.0f);
    if (step != shownMetres_ || side != shownSide_)
      cueText->SetValue(inside ? InsideLine(side) : NearLine(metres, side));
    shownMetres_ = step;
  }
  shownSide_ = side;
}

void StopCue::Show(State state) {
  if (state == state_ && shownOnce_) return;
  state_ = state;
  shownOnce_ = true;
  SetShown(bayMarker, state == State::kNear || state == State::kInside);
  SetShown(cuePanel, state != State::kNone);
  shownMetres_ = -1;
  shownSide_ = Side::kAhead;
  if (cueText != nullptr) cueText->SetValue(state == State::kHalted ? kHaltedLine : kSlowDownLine);
  if (cuePanel != nullptr) {
    if (auto* plate = cuePanel->GetComponent<engine::Image>()) {
      const engine::Color near = engine::Color::Rgb(40, 90, 170, 0.85f);
      const engine::Color inside = engine::Color::Rgb(230, 150, 30, 0.9f);
      const engine::Color halted = engine::Color::Rgb(50, 160, 80, 0.9f);
      plate->SetColor(state == State::kHalted ? halted : state == State::kNear ? near : inside);
    }
  }
}
