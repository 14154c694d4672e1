#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TimedSequence.h"
#include "game/route/Passengers.h"

namespace engine {
class SceneObject;
}

class BusManager;
class CityUIManager;

/// The stop sequencer of a bus-stop level. It takes the active level's route when created, then
/// every frame points the navigation arrow at the next stop (or the finish), handles the stop at
/// which BusManager has just accepted a halt (scores it once, shows the next station and route,
/// starts the passenger exchange), and completes the level 7 s after the finish halt. It keeps the
/// level's running passenger count (from 7) and cash (from 150).
///
/// The passenger exchange at a stop, from the halt:
///  - front-door passengers are created one per second (0, 1, 2, 3 s) and walk to the stop target;
///    after the last one the exchange ends (isArrived false, scoreBool true);
///  - at 4 s the created passengers and the stop's waiting figures are hidden.
class DropPassengers : public engine::Component {
 public:
  DropPassengers();

  CityUIManager* uiManager = nullptr;
  std::vector<engine::SceneObject*> busStations;
  std::vector<engine::SceneObject*> busStops;
  std::vector<PassengerDetails> passengers;
  std::vector<engine::SceneObject*> busStopTargets;
  engine::SceneObject* finishStop = nullptr;
  engine::SceneObject* finishRoute = nullptr;
  std::vector<engine::SceneObject*> finishPassengers;
  /// The navigation arrow, turned to face the next target.
  engine::SceneObject* navArrow = nullptr;
  int busStopsInLevel = 0;
  /// Walking speed of passengers who leave the bus, metres per second.
  float speed = 1.0f;
  /// The exchange of stop 1..7 has been started; each is set once.
  bool BusStop1 = false;
  bool BusStop2 = false;
  bool BusStop3 = false;
  bool BusStop4 = false;
  bool BusStop5 = false;
  bool BusStop6 = false;
  bool BusStop7 = false;
  /// A halt has been accepted and its passenger exchange is under way.
  static inline bool isArrived = false;
  /// The next handled stop is to be scored.
  static inline bool scoreBool = false;
  /// The running passenger count.
  static inline int totalPassengers = 0;
  /// The running cash of the level.
  static inline int cashRecived = 0;
  /// Passengers created at the current stop.
  std::vector<engine::SceneObject*> dropPassengersList;
  BusManager* busManager = nullptr;
  /// The running sequencer; set at creation.
  static inline DropPassengers* instance = nullptr;

  /// Passengers and cash a level starts with.
  static constexpr int kStartPassengers = 7;
  static constexpr int kStartCash = 150;
  /// Seconds from the finish halt to the completion.
  static constexpr double kCompleteDelay = 7.0;
  /// Seconds after the halt at which the stop's figures are hidden.
  static constexpr double kHideDelay = 4.0;
  /// Stop records the level data may hold.
  static constexpr int kMaxStops = 7;

  /// The stop record a stop volume's name selects: "BusStop1" → 0 … "BusStop7" → 6; -1 otherwise.
  static int StopIndex(const std::string& volumeName);

  void NavigationArrow(engine::SceneObject* target);
  /// Credits the running cash to the stored cash and opens the complete panel.
  void LevelComplete();

  // The passenger sequences.
  engine::TimedSequence SpawnFrontDoorPassengers(int index);
  engine::TimedSequence DisableBusPassengers();
  engine::TimedSequence DisableStopPassengers(int index);
  engine::TimedSequence Finish();

  /// Fixes the random choice of passenger templates (tests; by default seeded from the device).
  void SeedTemplateChoice(std::uint32_t seed) { templateChoice_.seed(seed); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  // The first stop not yet served, else the finish.
  engine::SceneObject* ArrowTarget() const;
  void HandleStop(int k);
  void ScoreStop(int k);
  bool* StopFlag(int k);
  bool ValidStop(int k, const char* what) const;
  void SpawnOne(int i, int index);

  std::mt19937 templateChoice_{std::random_device{}()};
};
