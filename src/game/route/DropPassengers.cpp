/*
 * Runs the passenger exchange at the stops and the ending of the level, driven by flags that
 * BusManager raises and OnFrame polls. An accepted halt sets isArrived, and HandleStop then runs
 * each frame until the front-door sequence clears it. BusManager holds its countdown while
 * isArrived is set, so an exchange has to end by clearing it. The finish flag starts the closing
 * figures and, after a delay, LevelComplete, which credits the cash gathered at the stops if the
 * level can still be won.
 */
#include "game/route/DropPassengers.h"

#include "engine/anim/Animator.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/CityUIManager.h"
#include "game/route/BusManager.h"
#include "game/route/MovePassengerManager.h"
#include "game/route/PickPassengers.h"
#include "game/route/WithInCity.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void SetText(engine::Text* text, int value) {
  if (text != nullptr) text->SetValue(std::to_string(value));
}

void StartWalking(engine::SceneObject& figure) {
  if (auto* anim = figure.GetComponent<engine::Animator>()) anim->SetBool("BusArrived", true);
}

std::string TargetName(engine::SceneObject* target) {
  return target != nullptr ? target->Name() : std::string("(none)");
}

}  // namespace

// The name must match the string OnFrame passes to CallLater, which is how the delayed completion
// finds this method.
DropPassengers::DropPassengers() {
  DefineOperation("LevelComplete", [this] { LevelComplete(); });
}

// Matches the whole name: "BusStop3" gives 2, and a name outside the list gives -1, for which
// OnFrame starts no exchange.
int DropPassengers::StopIndex(const std::string& volumeName) {
  static const char* const kNames[kMaxStops] = {"BusStop1", "BusStop2", "BusStop3", "BusStop4",
                                                "BusStop5", "BusStop6", "BusStop7"};
  for (int k = 0; k < kMaxStops; ++k) {
    if (volumeName == kNames[k]) return k;
  }
  return -1;
}

bool* DropPassengers::StopFlag(int k) {
  bool* const flags[kMaxStops] = {&BusStop1, &BusStop2, &BusStop3, &BusStop4,
                                  &BusStop5, &BusStop6, &BusStop7};
  return k >= 0 && k < kMaxStops ? flags[k] : nullptr;
}

// Guards indexing into passengers and logs a refusal under the label in what. With three records,
// 2 passes and 3 is refused.
bool DropPassengers::ValidStop(int k, const char* what) const {
  if (k >= 0 && static_cast<std::size_t>(k) < passengers.size()) return true;
  engine::DebugLog::Write("DropPassengers: " + std::string(what) + ": stop index " + std::to_string(k) +
                          " is outside the level's " + std::to_string(passengers.size()) + " stop records");
  return false;
}

void DropPassengers::OnCreate() {
  instance = this;
  busManager = GetEngine().FindComponent<BusManager>();
  if (uiManager == nullptr) uiManager = GetEngine().FindComponent<CityUIManager>();
  if (auto* level = GetEngine().FindComponent<WithInCity>()) {
    const Passengers& route = level->passengers;
    busStations = route.busStations;
    busStops = route.busStops;
    passengers = route.passengers;
    busStopTargets = route.busStopTargets;
    finishStop = route.finishStop;
    finishRoute = route.finishRoute;
    finishPassengers = route.finishPassengers;
    busStopsInLevel = level->busStopsInLevel;
    speed = level->speed;
  } else {
    engine::DebugLog::Write(
        "DropPassengers: no active level configuration (WithInCity); the level has no stops");
  }
  const std::size_t stops = std::min(busStops.size(), passengers.size());
  // The bus's own door figures replace the lists in the level's records; without a BusManager the
  // records keep theirs. This comes before the hiding below so that the lists really in use are
  // hidden.
  if (busManager != nullptr) {
    for (std::size_t i = 0; i < stops; ++i) {
      passengers[i].frontDoorPassengers = busManager->frontDoorPassengers;
      passengers[i].backDoorPassengers = busManager->backDoorPassengers;
    }
  }
  for (std::size_t i = 0; i < stops; ++i) {
    for (auto* figure : passengers[i].frontDoorPassengers) Show(figure, false);
    for (auto* figure : passengers[i].backDoorPassengers) Show(figure, false);
  }
  totalPassengers = kStartPassengers;
  cashRecived = kStartCash;
  if (uiManager != nullptr) {
    SetText(uiManager->noOfPassengerPickedText, totalPassengers);
    SetText(uiManager->cashText, cashRecived);
  }
  // This flag is shared at class level: a true value left from an earlier level would hold the
  // countdown.
  isArrived = false;
  scoreBool = true;
}

void DropPassengers::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DropPassengers::NavigationArrow(engine::SceneObject* target) {
  if (navArrow != nullptr && target != nullptr) navArrow->LookAt(target->Position());
}

void DropPassengers::OnFrame() {
  NavigationArrow(ArrowTarget());

  // isParked stays set after the first accepted halt until LoadData, so isArrived is what ends an
  // exchange. Until then this branch runs on every frame.
  if (BusManager::isParked && isArrived) {
    const int k = StopIndex(BusManager::busStopName);
    if (k >= 0) HandleStop(k);
  }

  if (BusManager::isFinished) {
    StartSequence(Finish());
    // Cleared in the same frame, so one accepted finish starts the figures and the delayed
    // completion once.
    BusManager::isFinished = false;
    CallLater("LevelComplete", kCompleteDelay);
  }
}

engine::SceneObject* DropPassengers::ArrowTarget() const {
  // An accepted stop's volume leaves the world, so the first one still in it is the next to serve,
  // whatever order the player took them in.
  if (BusManager::busStopCount < busStopsInLevel) {
    for (engine::SceneObject* stop : busStops) {
      if (stop != nullptr && stop->ActiveSelf()) return stop;
    }
  }
  return finishStop;
}

// Called on each frame of an exchange. Enabling the walkers and hiding the route simply repeat,
// while scoring waits for scoreBool and spawning for the stop's own flag.
void DropPassengers::HandleStop(int k) {
  if (!ValidStop(k, BusManager::busStopName.c_str())) {
    // Nothing to exchange here; let the level go on rather than hold the countdown for good.
    isArrived = false;
    return;
  }
  for (auto* figure : passengers[k].busStopPassengers) {
    if (figure == nullptr) continue;
    if (auto* walker = figure->GetComponent<PickPassengers>()) walker->SetEnabled(true);
  }
  if (scoreBool) ScoreStop(k);
  Show(passengers[k].route, false);
  StartSequence(DisableStopPassengers(k));
  bool* started = StopFlag(k);
  if (started != nullptr && !*started) {
    // The flag is set first: the front-door sequence may end the exchange within this call.
    *started = true;
    StartSequence(SpawnFrontDoorPassengers(k));
    StartSequence(DisableBusPassengers());
  }
}

// Relies on BusManager having already counted this halt. With three stops in the level, the first
// halt gives 1, below 3, so record k + 1 is shown; the third gives 3 and the finish is shown
// instead.
void DropPassengers::ScoreStop(int k) {
  totalPassengers += passengers[k].noOfPassengerAtStop;
  cashRecived += passengers[k].cashMoney;
  if (uiManager != nullptr) {
    SetText(uiManager->noOfPassengerPickedText, totalPassengers);
    SetText(uiManager->cashText, cashRecived);
  }
  if (BusManager::busStopCount < busStopsInLevel) {
    const auto next = static_cast<std::size_t>(k) + 1;
    if (next < busStations.size() && next < passengers.size()) {
      Show(busStations[next], true);
      Show(passengers[next].route, true);
    } else {
      engine::DebugLog::Write("DropPassengers: no station or stop record " + std::to_string(next) +
                              " after " + BusManager::busStopName);
    }
  } else if (BusManager::busStopCount == busStopsInLevel) {
    Show(finishStop, true);
    Show(finishRoute, true);
  }
  // Stays false until SpawnFrontDoorPassengers ends, so later frames of the same exchange do not
  // add the passengers and cash again.
  scoreBool = false;
}

void DropPassengers::LevelComplete() {
  // The level pays once, and never after it failed.
  if (!BusManager::levelEnd.Win()) {
    engine::DebugLog::Write("DropPassengers: the level has already ended; nothing credited");
    return;
  }
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // Win() has already settled the result, so a missing store costs the credit but the complete
  // panel is still asked for.
  if (store == nullptr) {
    engine::DebugLog::Write("DropPassengers: no preference store; the level's cash was not credited");
    if (uiManager != nullptr) uiManager->OnLevelComplete();
    return;
  }
  // The cash and the progress the complete panel advances are one result: saved together or not at
  // all (a failed save is reported by the app from the store).
  platform::PreferenceStore::Transaction levelResult(*store);
  // levelResult lives until the method returns, so both this credit and the store writes made
  // inside OnLevelComplete fall within it. Narrowing its scope would split the result.
  const int total = StoredProgress::Credit(*store, cashRecived);
  engine::DebugLog::Write("Total Cash Money=" + std::to_string(total));
  if (uiManager != nullptr) uiManager->OnLevelComplete();
}

// Passenger sequences --------------------------------------------------------------------------

void DropPassengers::SpawnOne(int i, int index) {
  engine::SceneObject* target = busStopTargets[index];
  const std::vector<engine::ObjectTemplate>& templates = busManager->passengersToDrop;
  engine::SceneObject* door = busManager->frontDoorDropPoint;
  if (templates.empty() || door == nullptr) {
    engine::DebugLog::Write("DropPassengers: the bus has no passenger templates or front-door point");
    return;
  }
  // The bounds are inclusive, hence size minus one; for an empty list that would wrap to a huge
  // value, so the emptiness test has to come first.
  std::uniform_int_distribution<std::size_t> pick(0, templates.size() - 1);
  const engine::ObjectTemplate& tmpl = templates[pick(templateChoice_)];
  engine::SceneObject& copy =
      GetEngine().ActiveScene().CreateCopy(tmpl, door->Position(), engine::Quat::Identity());
  dropPassengersList.push_back(&copy);
  // The passenger is reached by its place in the list, which DisableBusPassengers empties at 4 s.
  if (static_cast<std::size_t>(i) >= dropPassengersList.size()) {
    engine::DebugLog::Write("DropPassengers: front-door passenger " + std::to_string(i) +
                            " is past the list of created passengers");
    return;
  }
  engine::SceneObject& passenger = *dropPassengersList[i];
  passenger.SetRotation(tmpl.rotation);
  passenger.SetParent(door, true);
  StartWalking(passenger);
  if (auto* walker = passenger.GetComponent<MovePassengerManager>()) {
    walker->targetPoint = target;
    walker->speed = speed;
  }
  engine::DebugLog::Write("BusPassenger..." + TargetName(target));
}

// Creates one passenger a second, then ends the exchange: three at the front door appear at about
// 0, 1 and 2 s, and the release follows at 3 s because the last one is waited for too.
engine::TimedSequence DropPassengers::SpawnFrontDoorPassengers(int index) {
  const bool usable = ValidStop(index, "front-door passengers") && busManager != nullptr &&
                      static_cast<std::size_t>(index) < busStopTargets.size();
  if (usable) {
    engine::DebugLog::Write("BusPassenger..." + TargetName(busStopTargets[index]));
    for (int i = 0; i < passengers[index].noOfPassengerAtFrontDoor; ++i) {
      SpawnOne(i, index);
      co_await engine::WaitSeconds{1.0};
    }
  } else if (static_cast<std::size_t>(index) >= busStopTargets.size()) {
    engine::DebugLog::Write("DropPassengers: no stop target for stop index " + std::to_string(index));
  }
  // Reached with unusable data as well, so the countdown is not held for good. Scoring reopens
  // together with the end of the exchange, ready for the next halt.
  scoreBool = true;
  isArrived = false;
}

engine::TimedSequence DropPassengers::DisableBusPassengers() {
  co_await engine::WaitSeconds{kHideDelay};
  for (auto* passenger : dropPassengersList) Show(passenger, false);
  // SpawnOne counts its places from 0 at each stop, so leftovers from this stop would make it pick
  // the wrong figures at the next.
  dropPassengersList.clear();
}

engine::TimedSequence DropPassengers::DisableStopPassengers(int index) {
  co_await engine::WaitSeconds{kHideDelay};
  if (!ValidStop(index, "waiting figures")) co_return;
  for (auto* figure : passengers[index].busStopPassengers) Show(figure, false);
}

// An empty entry still takes its second, so the third figure appears after about 2 s whether or
// not the second is filled.
engine::TimedSequence DropPassengers::Finish() {
  for (std::size_t i = 0; i < finishPassengers.size(); ++i) {
    if (engine::SceneObject* figure = finishPassengers[i]) {
      figure->SetActive(true);
      StartWalking(*figure);
    }
    co_await engine::WaitSeconds{1.0};
  }
}
