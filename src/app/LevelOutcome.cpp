/*
 * Works out how a level run stands by looking at the live scene, then puts the result into words.
 * Read chooses one of three readers by which managers exist: the city interface first, then a
 * journey's GameController, and otherwise parking. Each reader checks the panels before the
 * autopilot, so a shown end panel outranks a stuck driver. Nothing in the scene is changed, and
 * each call starts from a fresh outcome, so it can be repeated after any frame.
 */
#include "app/LevelOutcome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/hazards/BusParkingComplete.h"
#include "game/hud/CityUIManager.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/route/LevelScript.h"
#include "game/route/ParkingAutopilot.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/GameController.h"
#include "game/route/LevelTimerCash.h"
#include "game/hud/GUIManager.h"

namespace app {

namespace {

// A panel counts only while it and its parents are active; a null pointer counts as not shown, so
// callers need no check of their own.
bool Shown(const engine::SceneObject* o) {
  return o != nullptr && o->ActiveInHierarchy();
}

// A parking level: the bay wins it, a second obstacle touch fails it.
LevelOutcome ReadParking(engine::Engine& engine) {
  LevelOutcome out;
  const GUIManager* ui = engine.FindComponent<GUIManager>();
  // Read comes here for any scene without the other two managers, so both parking objects must
  // exist before it counts as a level. Otherwise the outcome keeps its defaults, with state
  // kNoLevel.
  if (ui == nullptr || BusParkingComplete::instance == nullptr) return out;
  out.kind = "parking";
  out.level = ParkingLevel::loadedlevel;
  if (Shown(ui->lvlCompletePanel)) {
    const auto* reward = engine.FindComponent<LevelScript>();
    // The reward is read only once the complete panel is up; in every other state cashEarned stays
    // 0.
    out.cashEarned = reward != nullptr ? reward->cash : 0;
    out.state = LevelOutcome::State::kComplete;
  } else if (Shown(ui->lvlFailPanel)) {
    out.state = LevelOutcome::State::kFailed;
  } else if (auto* pilot = engine.FindComponent<ParkingAutopilot>();
             pilot != nullptr && pilot->GetState() == ParkingAutopilot::State::kStuck) {
    out.state = LevelOutcome::State::kStuck;
    out.report = pilot->Report();
  } else {
    out.state = LevelOutcome::State::kPlaying;
  }
  return out;
}

// A city-to-city journey: GameController on the bus, its panels on the GUIManager.
LevelOutcome ReadJourney(engine::Engine& engine, const GameController& game) {
  LevelOutcome out;
  out.kind = "city-to-city";
  out.level = CityLevels::CityLoadedLevel;
  out.secondsLeft = std::max(0.0f, game.timer);
  // Cash is filled in as soon as the journey is won, which can be before the panel appears: such a
  // frame gives kPlaying with the cash already set. Until then it stays 0.
  if (game.Outcome().Won()) {
    if (const auto* numbers = engine.FindComponent<LevelTimerCash>()) out.cashEarned = numbers->Cash;
  }
  const GUIManager* ui = game.uiManager;
  // Both the panel and a won outcome are required; a complete panel without a win falls through to
  // the checks below.
  if (ui != nullptr && Shown(ui->lvlCompletePanel) && game.Outcome().Won()) {
    out.state = LevelOutcome::State::kComplete;
  } else if (ui != nullptr && Shown(ui->lvlFailPanel)) {
    out.state = LevelOutcome::State::kFailed;
  } else if (auto* driver = engine.FindComponent<AutopilotDriver>();
             driver != nullptr && driver->GetState() == AutopilotDriver::State::kStuck) {
    out.state = LevelOutcome::State::kStuck;
    out.report = driver->Report();
  } else {
    out.state = LevelOutcome::State::kPlaying;
  }
  return out;
}

}  // namespace

LevelOutcome LevelOutcome::Read(engine::Engine& engine) {
  LevelOutcome out;
  const CityUIManager* ui = CityUIManager::instance;
  // The city interface takes precedence: a GameController is consulted only when there is none.
  // Swapping these tests would change the reader in a scene that has both.
  if (ui == nullptr && GameController::instance != nullptr) return ReadJourney(engine, *GameController::instance);
  if (ui == nullptr) return ReadParking(engine);
  out.level = CityLevels::WithinCityLoadLevel;
  out.cashEarned = DropPassengers::cashRecived;
  // The clamp keeps a timer that has run past zero from showing as negative time; without a
  // BusManager the time stays 0.
  if (BusManager::instance != nullptr) out.secondsLeft = std::max(0.0f, BusManager::instance->timer);
  if (Shown(ui->lvlCompletePanel)) {
    out.state = State::kComplete;
  } else if (Shown(ui->lvlFailPanel)) {
    out.state = State::kFailed;
  } else if (auto* driver = engine.FindComponent<AutopilotDriver>();
             driver != nullptr && driver->GetState() == AutopilotDriver::State::kStuck) {
    out.state = State::kStuck;
    out.report = driver->Report();
  } else {
    out.state = State::kPlaying;
  }
  return out;
}

std::string LevelOutcome::Describe() const {
  // Rounds down to whole seconds, then splits them: 260.9 becomes 260 and prints as 4:20, and 65
  // prints as 1:05 because the seconds are padded to two digits.
  const int whole = static_cast<int>(std::floor(secondsLeft));
  char left[32];
  std::snprintf(left, sizeof left, "%d:%02d", whole / 60, whole % 60);
  const std::string where = kind + ":" + std::to_string(level);
  // Parking has its own wording because ReadParking sets no time. Its kNoLevel case only leaves
  // this switch; the second one then leads to the closing sentence.
  if (kind == "parking") {
    switch (state) {
      case State::kComplete:
        return "Level complete: " + where + ", parked, cash earned " + std::to_string(cashEarned);
      case State::kFailed:
        return "Level failed: " + where + ", an obstacle was touched twice (nothing credited)";
      case State::kStuck:
        return "Level abandoned: " + where + ", " + report;
      case State::kPlaying:
        return "Level still running: " + where + ", not parked yet";
      case State::kNoLevel:
        break;
    }
  }
  switch (state) {
    case State::kComplete:
      return "Level complete: " + where + ", cash earned " + std::to_string(cashEarned) + ", time left " +
             left;
    case State::kFailed:
      return "Level failed: " + where + ", the time ran out (cash earned so far " +
             std::to_string(cashEarned) + ", nothing credited)";
    case State::kStuck:
      return "Level abandoned: " + where + ", " + report;
    case State::kPlaying:
      return "Level still running: " + where + ", cash so far " + std::to_string(cashEarned) +
             ", time left " + left;
    case State::kNoLevel:
      break;
  }
  return "No bus-stop level is running";
}

}  // namespace app
