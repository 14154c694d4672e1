#include "game/hud/StopCue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/WithInCity.h"

namespace {

const engine::Color kInfo = engine::Color::Rgb(40, 90, 170, 0.88f);
const engine::Color kWarn = engine::Color::Rgb(230, 140, 20, 0.92f);
const engine::Color kAlarm = engine::Color::Rgb(205, 40, 35, 0.92f);
const engine::Color kGood = engine::Color::Rgb(50, 160, 80, 0.92f);

void SetShown(engine::SceneObject* o, bool shown) {
  if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}

// The point lies over the footprint of the box collider on the object (its centre and size, the
// object's rotation); height does not count, the bus's origin is on the road under the volume.
bool Inside(const engine::SceneObject& volume, const engine::BoxCollider* box, const engine::Vec3& point) {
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

// Whole metres near the stop, where they matter; steps of 5 farther out, so the line is calm.
int ShownMetres(float metres) {
  const float m = std::max(0.0f, metres);
  return m < 20.0f ? static_cast<int>(std::lround(m)) : static_cast<int>(std::lround(m / 5.0f)) * 5;
}

std::string Metres(float metres) {
  return std::to_string(ShownMetres(metres)) + " m";
}

// Stopped short: a newcomer who braked early is told to go on, not that the stop is coming.
bool RollsOn(float metres, float speedKmh) {
  return speedKmh < StopCue::kCrawlKmh && metres > 1.0f && metres < 30.0f;
}

}  // namespace

StopCue::Approach StopCue::ApproachFor(float metres, float speedKmh) {
  const float v = std::max(0.0f, speedKmh) / 3.6f;
  // The even deceleration that halts the bus at its place.
  const float needed = v * v / (2.0f * std::max(metres, 0.5f));
  if (needed >= kBrakeDecel) return Approach::kBrake;
  if (needed >= kSlowDownDecel) return Approach::kSlowDown;
  return Approach::kDriveOn;
}

std::string StopCue::NearLine(float metres, float speedKmh, Side side) {
  const char* keep = side == Side::kLeft ? ", keep left" : side == Side::kRight ? ", keep right" : "";
  switch (ApproachFor(metres, speedKmh)) {
    case Approach::kBrake:
      return std::string("BRAKE") + keep + ": stop in " + Metres(metres);
    case Approach::kSlowDown:
      return std::string("Slow down") + keep + ": stop in " + Metres(metres);
    case Approach::kDriveOn:
      break;
  }
  if (RollsOn(metres, speedKmh)) return "Roll on " + Metres(metres) + keep;
  const char* way = side == Side::kLeft ? ": keep left" : side == Side::kRight ? ": keep right" : "";
  return "Bus stop in " + Metres(metres) + way;
}

std::string StopCue::TurnLine(float metres, Side side) {
  const char* way = side == Side::kLeft ? "left" : "right";
  if (metres <= kTurnNowMetres) return std::string("Turn ") + way + " now";
  return std::string("Turn ") + way + " in " + Metres(metres);
}

std::string StopCue::InsideLine(Side side) {
  if (side == Side::kAhead) return "Halt over the WHITE bay";
  return std::string("Pull in ") + (side == Side::kLeft ? "left" : "right") + " to the WHITE bay";
}

float StopCue::MetresToHalt(const engine::Vec3& rayOrigin, const engine::SceneObject& bay,
                            std::size_t stopIndex) {
  const engine::Vec3 forward = bay.Forward();
  const engine::Vec3 place = bay.Position() + forward * kHaltPastBay;
  // Near the bay, or with no route to follow, straight along the bay's own axis is what is left.
  const engine::Vec3 toPlace = place - rayOrigin;
  const float straight = engine::Vec3::Dot(toPlace, forward);
  const float flat = std::sqrt(toPlace.x * toPlace.x + toPlace.z * toPlace.z);
  // Farther off, the crow's distance, negative once the place lies behind along the bay: a bus that
  // drove on past the stop and off the route is past it, not coming up to it.
  const float offRoute = flat < 25.0f ? straight : std::copysign(flat, straight);
  if (route_.Empty()) return offRoute;
  if (bayStop_ != stopIndex) {
    bayStop_ = stopIndex;
    bayAlong_ = route_.Project(bay.Position()).along + kHaltPastBay;
  }
  if (!FollowRoute(rayOrigin)) return offRoute;
  return bayAlong_ - originAlong_;
}

bool StopCue::FollowRoute(const engine::Vec3& rayOrigin) {
  originAlong_ = -1.0f;
  if (route_.Empty()) return false;
  // Within a few segments of the last one, so a route that crosses itself does not jump.
  const std::size_t first = segment_ > 0 ? segment_ - 1 : 0;
  RoutePath::Projection on = route_.Project(rayOrigin, first, 4);
  if (on.offset > kOffRoute) on = route_.Project(rayOrigin);
  if (on.offset > kOffRoute) return false;
  segment_ = on.segment;
  originAlong_ = on.along;
  return true;
}

namespace {

// The last active "Finish" object (the level's terminal), carry-over objects before the level's,
// read from the tag lists as they are kept.
const engine::SceneObject* LastFinish(engine::Engine& engine) {
  for (engine::Scene* scene : {&engine.ActiveScene(), &engine.CarryOverScene()}) {
    const std::vector<engine::SceneObject*>& tagged = scene->Tagged("Finish");
    for (auto it = tagged.rbegin(); it != tagged.rend(); ++it) {
      if ((*it)->ActiveInHierarchy()) return *it;
    }
  }
  return nullptr;
}

}  // namespace

void StopCue::TowardsTerminal(const BusManager& bus) {
  const engine::SceneObject* finish = LastFinish(GetEngine());
  const engine::SceneObject& body = bus.Object();
  const engine::Vec3 origin = bus.ray != nullptr ? bus.ray->Position() : body.Position();
  if (finish == nullptr || !FollowRoute(origin)) {
    Show(State::kNone);
    return;
  }
  const float middle = originAlong_ + engine::Vec3::Dot(body.Position() - origin, body.Forward());
  if (finish != finishOf_) {
    finishOf_ = finish;
    finishBox_ = finish->GetComponent<engine::BoxCollider>();
    finishAlong_ = route_.Project(finish->Position()).along;
  }
  const float finishAlong = finishAlong_;
  metresToGo_ = finishAlong - middle;
  Show(State::kTerminal);
  // Which line, and what it shows: it is built again only when that changes.
  enum Kind { kHalt = 1, kPullIn, kPassed, kAhead };
  const bool inside = Inside(*finish, finishBox_, body.Position());
  NearWords words{Approach::kDriveOn, false, Side::kAhead, 0, false, 0, Side::kLeft, kAhead};
  std::optional<RoutePath::Turn> turn;
  if (inside) {
    words.terminal = kHalt;
  } else if (std::fabs(metresToGo_) <= kTerminalHere) {
    // Level with it but beside it: a halt here would not count.
    const float across = engine::Vec3::Dot(finish->Position() - body.Position(),
                                           body.Rotation().Rotate(engine::Vec3::Right()));
    words.terminal = kPullIn;
    words.side = across < 0.0f ? Side::kLeft : Side::kRight;
  } else if (metresToGo_ < 0.0f) {
    words.terminal = kPassed;
  } else {
    words.metres = ShownMetres(metresToGo_);
    turn = route_.NextTurn(middle - kTurnPassed, finishAlong, kTurnDegrees);
    if (turn && turn->along - middle > kTurnCueMetres) turn.reset();
    if (turn) {
      const float turnMetres = turn->along - middle;
      words.turn = true;
      words.turnMetres = turnMetres <= kTurnNowMetres ? -1 : ShownMetres(turnMetres);
      words.turnSide = turn->degrees > 0.0f ? Side::kRight : Side::kLeft;
    }
  }
  if (nearShown_ && words == nearWords_) return;
  std::string line;
  switch (words.terminal) {
    case kHalt:
      line = kTerminalHaltLine;
      break;
    case kPullIn:
      line = std::string("Terminal: pull in ") + (words.side == Side::kLeft ? "left" : "right");
      break;
    case kPassed:
      line = kTerminalPassedLine;
      break;
    default:
      line = turn ? TurnLine(turn->along - middle, words.turnSide) + " - terminal in " + Metres(metresToGo_)
                  : "Terminal in " + Metres(metresToGo_);
      break;
  }
  SetLine(line, std::fabs(metresToGo_) <= kTerminalHere || inside ? kWarn : kInfo);
  nearWords_ = words;
  nearShown_ = true;
}

void StopCue::OnLateFrame() {
  const DropPassengers* stops = DropPassengers::instance;
  const BusManager* bus = BusManager::instance;
  if (stops == nullptr || bus == nullptr) {
    Show(State::kNone);
    return;
  }
  // From the halt until the bus is released (the exchange, then the fade until CONTINUE): the
  // stop count has grown and the bus's control has not come back yet.
  const int next = BusManager::busStopCount;
  const bool held = bus->busManager != nullptr && !bus->busManager->ControlEnabled();
  if (next > takenStops_) holding_ = true;
  takenStops_ = next;
  if (holding_ && !held && bus->timeStart && !DropPassengers::isArrived) holding_ = false;
  if (holding_ || DropPassengers::isArrived || !bus->timeStart) {
    Show(State::kHalted);
    return;
  }
  if (const auto* level = GetEngine().FindComponent<WithInCity>(); level != routeOf_) {
    routeOf_ = level;
    route_ = level != nullptr ? RoutePath(level->drivePath) : RoutePath();
    segment_ = 0;
    bayStop_ = static_cast<std::size_t>(-1);
    finishOf_ = nullptr;
    bayVolume_ = nullptr;
    bayOf_ = nullptr;
    volumeBox_ = bayBox_ = nullptr;
  }

  if (next >= stops->busStopsInLevel) {
    TowardsTerminal(*bus);
    return;
  }
  if (next < 0 || next >= stops->busStopsInLevel ||
      static_cast<std::size_t>(next) >= stops->busStops.size() ||
      stops->busStops[static_cast<std::size_t>(next)] == nullptr) {
    Show(State::kNone);
    return;
  }
  const engine::SceneObject& volume = *stops->busStops[static_cast<std::size_t>(next)];
  // The bays do not move during a level: the right one is looked up once per stop, and again only
  // if it has left the world.
  if (&volume != bayVolume_ || bayOf_ == nullptr || !bayOf_->ActiveInHierarchy()) {
    bayVolume_ = &volume;
    bayOf_ = RightBayOf(GetEngine(), volume);
    volumeBox_ = volume.GetComponent<engine::BoxCollider>();
    bayBox_ = bayOf_ != nullptr ? bayOf_->GetComponent<engine::BoxCollider>() : nullptr;
  }
  engine::SceneObject* bay = bayOf_;
  if (!volume.ActiveInHierarchy() || bay == nullptr) {
    Show(State::kNone);
    return;
  }
  const engine::SceneObject& body = bus->Object();
  const engine::Vec3 origin = bus->ray != nullptr ? bus->ray->Position() : body.Position();
  const float speed = bus->busManager != nullptr ? bus->busManager->CurrentSpeed() : 0.0f;
  metresToGo_ = MetresToHalt(origin, *bay, static_cast<std::size_t>(next));

  // Over the white bay: where the parking ray finds it now, or, once it has, anywhere in the stop.
  // The cue goes by the ray itself, so it never says "HALT NOW" where the halt would not count.
  const engine::Vec3 local = bay->InverseTransformPoint(origin);
  const engine::BoxCollider* trigger = bayBox_;
  const float halfWidth = trigger != nullptr ? trigger->Size().x * 0.5f : 1.3f;
  const float halfLength = trigger != nullptr ? trigger->Size().z * 0.5f : 0.5f;
  const bool besideBay = std::fabs(local.x) <= halfWidth;
  // A ray cast from inside the trigger does not find it: the ray's origin must be past it.
  const bool overBay =
      besideBay && local.z > halfLength && local.z <= halfLength + BusManager::kParkingRayLength;
  // Where the ray, cast back along the bus, crosses the trigger's near face: a bus standing askew
  // looks past the bay from over it. Worked out here as well as read from the last physics step,
  // which lags the bus by a step as it rolls onto the bay.
  const engine::Vec3 back = bay->Rotation().Inverse().Rotate(body.Forward() * -1.0f);
  bool rayCrossesBay = false;
  if (overBay && back.z < -0.01f) {
    const float toFace = (local.z - halfLength) / -back.z;
    rayCrossesBay =
        toFace <= BusManager::kParkingRayLength && std::fabs(local.x + back.x * toFace) <= halfWidth;
  }
  const bool inStop = Inside(volume, volumeBox_, body.Position());
  const bool inBay = rayCrossesBay || bus->RayBay() == bay || (inStop && BusManager::okParked);

  const float across =
      engine::Vec3::Dot(bay->Position() - origin, body.Rotation().Rotate(engine::Vec3::Right()));
  const Side side = across > kSideMetres ? Side::kRight : across < -kSideMetres ? Side::kLeft : Side::kAhead;

  State state = State::kNone;
  if (inBay) {
    state = State::kInBay;
  } else if (overBay && inStop) {
    // Its tail sits over the bay, but the bus stands at an angle: the ray looks past the bay.
    state = State::kAskew;
  } else if (metresToGo_ < -(BusManager::kParkingRayLength - kHaltPastBay + halfLength)) {
    state = metresToGo_ > -kMarkerDistance ? State::kPassed : State::kNone;
  } else if (inStop && !besideBay && std::fabs(bay->InverseTransformPoint(body.Position()).x) > halfWidth) {
    // Off the bay with its middle too, not only its tail still swinging in behind.
    state = State::kInside;
  } else if (metresToGo_ <= kMarkerDistance) {
    state = State::kNear;
  }
  Show(state);

  if (bayMarker != nullptr && state != State::kNone) {
    bobTime_ += GetEngine().DeltaTime();
    const float bob = kMarkerBob * static_cast<float>(std::sin(bobTime_ * 3.0));
    // Over where the bus's middle halts, the middle of the white marking.
    const float rayBehind = engine::Vec3::Dot(body.Position() - origin, body.Forward());
    bayMarker->SetPosition(bay->Position() + bay->Forward() * (kHaltPastBay + rayBehind) +
                           engine::Vec3{0.0f, kMarkerHeight + bob, 0.0f});
    bayMarker->SetRotation(bay->Rotation());
  }
  switch (state) {
    case State::kNear: {
      const Approach a = ApproachFor(metresToGo_, speed);
      // A corner on the way to the stop comes first, unless only the brake is left to say: the
      // stop is round it, so "keep left" alone has a newcomer turn too early or too late.
      std::optional<RoutePath::Turn> turn;
      float turnMetres = 0.0f;
      if (a != Approach::kBrake && originAlong_ >= 0.0f) {
        const float middle = originAlong_ + engine::Vec3::Dot(body.Position() - origin, body.Forward());
        turn = route_.NextTurn(middle - kTurnPassed, bayAlong_ - kHaltPastBay, kTurnDegrees);
        if (turn) turnMetres = turn->along - middle;
        if (turnMetres > kTurnCueMetres) turn.reset();
      }
      const Side turnSide = turn && turn->degrees > 0.0f ? Side::kRight : Side::kLeft;
      // The line is written again only when something it shows changes, not in every frame.
      const NearWords words{a,
                            RollsOn(metresToGo_, speed),
                            side,
                            ShownMetres(metresToGo_),
                            turn.has_value(),
                            turnMetres <= kTurnNowMetres ? -1 : ShownMetres(turnMetres),
                            turnSide};
      if (!nearShown_ || !(words == nearWords_)) {
        const std::string line = turn ? TurnLine(turnMetres, turnSide) + " - stop in " + Metres(metresToGo_)
                                      : NearLine(metresToGo_, speed, side);
        SetLine(line, a == Approach::kBrake ? kAlarm : a == Approach::kSlowDown ? kWarn : kInfo);
        nearWords_ = words;
        nearShown_ = true;
      }
      break;
    }
    case State::kInside:
      SetLine(InsideLine(side), kWarn);
      break;
    case State::kInBay:
      SetLine(kHaltNowLine, kAlarm);
      break;
    case State::kAskew:
      SetLine(kStraightenLine, kWarn);
      break;
    case State::kPassed:
      SetLine(kPassedLine, kAlarm);
      break;
    case State::kNone:
    case State::kHalted:
    case State::kTerminal:  // its line is set where it is measured
      break;
  }
}

void StopCue::SetLine(std::string_view line, engine::Color plate) {
  nearShown_ = false;
  if (line == shownLine_) return;
  shownLine_ = line;
  if (cueText != nullptr) cueText->SetValue(shownLine_);
  if (cuePanel != nullptr) {
    if (auto* image = cuePanel->GetComponent<engine::Image>()) image->SetColor(plate);
  }
}

void StopCue::Show(State state) {
  if (state == state_ && shownOnce_) return;
  state_ = state;
  shownOnce_ = true;
  SetShown(bayMarker, state != State::kNone && state != State::kHalted && state != State::kTerminal);
  SetShown(cuePanel, state != State::kNone);
  if (state == State::kHalted) SetLine(kHaltedLine, kGood);
}
