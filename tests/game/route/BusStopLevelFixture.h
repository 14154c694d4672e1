/*
 * Builds a complete bus-stop level in code and gives tests the handles and clock to drive it. A
 * test first adjusts the plain level data, then calls Load(), which registers a scene builder and
 * runs it; Build turns the data into HUD, stops, finish, bus and passenger sequencer and stores
 * pointers to them. After that a test moves the bus with Arrive() and lets time pass with Frames()
 * or Seconds(), since nothing reacts to a new position until frames have run. Changes to the data
 * after Load() do not reach the objects already built.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/hud/CityUIManager.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/MovePassengerManager.h"
#include "game/route/PickPassengers.h"
#include "game/route/WithInCity.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"

/// Pins the vehicle controller's speed readout for the halt checks that follow it on the bus (its
/// trigger handlers run just before BusManager's); negative leaves the readout alone.
struct SpeedPin : engine::Component {
  engine::VehicleController* car = nullptr;
  SpeedPin* pin = nullptr;
  float kmh = -1.0f;
  void OnTriggerStay(engine::Collider&) override {
    // Zero counts as a pinned speed, which is why the neutral value is -1 and not 0.
    if (kmh >= 0.0f) car->SetCurrentSpeed(kmh);
  }
};

/// A hand-built bus-stop level in "NewCityLevel": no gravity, no ground, a bare 12 t bus with its
/// controllers, and stop volumes far apart along x, each with a bay 9 m behind the bus's halt point
/// (the parking ray reaches 7 m from the rear marker at z = -6.5). The bus starts away from every
/// stop; Arrive(k) puts it, standing, inside stop k.
struct BusStopLevel {
  struct Stop {
    int boarding = 0;
    int cash = 0;
    // Passengers getting off, one per second: 3 keeps the exchange going for 3 s, 0 means there is
    // none.
    int frontDoor = 0;
    std::string bayTag = "RightParking";
  };

  // Level data, set before Load().
  std::vector<Stop> stops{{5, 40, 3}, {2, 10, 0}};
  int busStopsInLevel = 2;
  float levelTimer = 600.0f;

  engine::Engine engine;
  platform::MemoryPreferenceStore store;
  // These handles are null until Load() has run Build; they point at objects in the loaded scene.
  CityUIManager* ui = nullptr;
  BusManager* manager = nullptr;
  DropPassengers* drop = nullptr;
  engine::VehicleController* car = nullptr;
  SpeedPin* pin = nullptr;
  engine::RigidBody* body = nullptr;
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* offerPanel = nullptr;
  engine::Image* offerBar = nullptr;
  engine::SceneObject* finish = nullptr;
  engine::SceneObject* arrow = nullptr;
  // Stop k of the data has index k in volumes, stations, routes, targets and waiting; doorFigures
  // holds the two front figures and then the back one.
  std::vector<engine::SceneObject*> volumes, stations, routes, targets, doorFigures, finishFigures;
  std::vector<std::vector<engine::SceneObject*>> waiting;
  std::vector<engine::SceneObject*> doorPoints;

  // Stop 0 stands at x = 100 and stop 1 at x = 200; with volumes 8 m wide the bus cannot touch two
  // at once.
  static engine::Vec3 StopAt(std::size_t k) { return {100.0f * static_cast<float>(k + 1), 0.0f, 0.0f}; }

  BusStopLevel() {
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
  }

  void Load() {
    // The captured log is shared by the levels of a run, so without this a test that counts lines
    // would also count those of an earlier level.
    engine::DebugLog::ClearCaptured();
    engine.Catalogue().Add({std::string(SceneNames::kWithinCity), nullptr,
                            [this](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
    engine.LoadSceneNow(SceneNames::kWithinCity);
  }

  engine::Text* Text(engine::SceneObject& parent, const std::string& name) {
    return &parent.CreateChild(name).AddComponent<engine::Text>();
  }

  engine::SceneObject& Figure(engine::SceneObject& parent, const std::string& name) {
    auto& f = parent.CreateChild(name);
    f.AddComponent<engine::Animator>();
    return f;
  }

  void Build(engine::Scene& s) {
    s.Physics().SetGravity({0, 0, 0});
    auto& hud = s.CreateObject("CityUI");
    ui = &hud.AddComponent<CityUIManager>();
    ui->timerMinText = Text(hud, "Min");
    ui->timerSecText = Text(hud, "Sec");
    ui->cashText = Text(hud, "Cash");
    ui->noOfPassengerPickedText = Text(hud, "Passengers");
    ui->finalCashText = Text(hud, "FinalCash");
    ui->finalPassengers = Text(hud, "FinalPassengers");
    ui->wrongParking = &hud.CreateChild("WrongParkingNotice");
    ui->wrongParking->SetActive(false);
    ui->fadeOutBtn = &hud.CreateChild("FadeOutBtn");
    ui->fadeOutBtn->SetActive(false);
    ui->fadeInScreen = &hud.CreateChild("FadeInScreen");
    ui->fadeInScreen->AddComponent<engine::Animation>().AddClip({"Fade", 1.0f, nullptr});
    ui->fadeInScreen->AddComponent<engine::CanvasGroup>(1.0f);
    ui->gamePlayPanel = &hud.CreateChild("GamePlay");
    ui->lvlFailPanel = &hud.CreateChild("Fail");
    ui->lvlFailPanel->SetActive(false);
    ui->lvlCompletePanel = &hud.CreateChild("Complete");
    ui->lvlCompletePanel->SetActive(false);
    offerPanel = &hud.CreateChild("FailedRewardedPanel");
    offerPanel->SetActive(false);
    offerBar = &offerPanel->CreateChild("Bar").AddComponent<engine::Image>();

    // The manager is not given either camera in Build, although tests read them from it, so it has
    // to find them itself; keep the tags.
    s.CreateObject("MainCam").SetTag("MainCamera");
    s.CreateObject("StopCam").SetTag("BusCam");

    // The level: configuration and its objects.
    auto& levelObject = s.CreateObject("Level1");
    auto& level = levelObject.AddComponent<WithInCity>();
    level.Timer = levelTimer;
    level.busStopsInLevel = busStopsInLevel;
    level.speed = 1.5f;
    // Filled before the stops, because each waiting figure is handed this list as its targets; the
    // index is the bus number.
    for (int b = 0; b < 3; ++b) doorPoints.push_back(&s.CreateObject("Door" + std::to_string(b)));
    for (int b = 0; b < 3; ++b) doorPoints[b]->SetPosition({-5.0f, 0, 5.0f * static_cast<float>(b)});
    for (std::size_t k = 0; k < stops.size(); ++k) {
      const std::string n = std::to_string(k + 1);
      auto& volume = s.CreateObject("BusStop" + n);
      volume.SetTag("PassengerStop");
      volume.SetPosition(StopAt(k) + engine::Vec3{0, 1.5f, 0});
      // Reaches from z = -10 to 10 around the halt point, so a bus 6 m short is already inside
      // while its marker, at z = -12.5, has the bay in front of it and a backward ray misses.
      volume.AddComponent<engine::BoxCollider>(engine::Vec3{8, 6, 20}, true);
      volumes.push_back(&volume);
      auto& bay = s.CreateObject("Bay" + n);
      bay.SetTag(stops[k].bayTag);
      bay.SetPosition(StopAt(k) + engine::Vec3{0, 0.1f, -9.0f});
      bay.AddComponent<engine::BoxCollider>(engine::Vec3{3, 0.4f, 2}, true);

      auto& station = levelObject.CreateChild("Station" + n);
      station.SetActive(k == 0);
      stations.push_back(&station);
      auto& route = levelObject.CreateChild("Route" + n);
      route.SetActive(k == 0);
      routes.push_back(&route);
      auto& target = levelObject.CreateChild("Target" + n);
      target.SetPosition(StopAt(k) + engine::Vec3{6, 0, 0});
      targets.push_back(&target);

      PassengerDetails details;
      details.noOfPassengerAtStop = stops[k].boarding;
      details.cashMoney = stops[k].cash;
      details.noOfPassengerAtFrontDoor = stops[k].frontDoor;
      details.route = &route;
      waiting.emplace_back();
      for (int w = 0; w < 2; ++w) {
        auto& figure = Figure(levelObject, "Waiting" + n + "_" + std::to_string(w));
        figure.SetPosition(StopAt(k) + engine::Vec3{-8, 0, 0});
        auto& walker = figure.AddComponent<PickPassengers>();
        walker.target = doorPoints;
        walker.speed = 2.0f;
        // Left disabled so that the figures stand until the bus halts at their own stop.
        walker.SetEnabled(false);
        waiting.back().push_back(&figure);
        details.busStopPassengers.push_back(&figure);
      }
      // The record goes in last, once its figures and route are complete; the four lists are
      // filled in the same stop order, so index k means the same stop in each.
      level.passengers.passengers.push_back(details);
      level.passengers.busStations.push_back(&station);
      level.passengers.busStops.push_back(&volume);
      level.passengers.busStopTargets.push_back(&target);
    }
    finish = &s.CreateObject("Finish");
    finish->SetTag("Finish");
    finish->SetPosition({0, 1.5f, 300});
    finish->AddComponent<engine::BoxCollider>(engine::Vec3{8, 6, 20}, true);
    auto& finishStop = levelObject.CreateChild("FinishStop");
    finishStop.SetPosition({0, 0, 300});
    finishStop.SetActive(false);
    auto& finishRoute = levelObject.CreateChild("FinishRoute");
    finishRoute.SetActive(false);
    for (int i = 0; i < 3; ++i) {
      auto& f = Figure(levelObject, "FinishFigure" + std::to_string(i));
      // Hidden at first: the finish halt shows the first at once, and the third is up 6.9 s later.
      f.SetActive(false);
      finishFigures.push_back(&f);
    }
    level.passengers.finishStop = &finishStop;
    level.passengers.finishRoute = &finishRoute;
    level.passengers.finishPassengers = finishFigures;

    // The bus, away from every stop.
    bus = &s.CreateObject("Bus");
    bus->SetTag("Player");
    bus->SetPosition({0, 0, -100});
    body = &bus->AddComponent<engine::RigidBody>(12000.0f);
    // Without damping the velocity set by Arrive() lasts, so a 5 km/h drift still reads above 4.9
    // a few frames later.
    body->SetDamping(0.0f, 0.0f);
    // Spans y = 0.35 to 3.0, which clears the bay's top at 0.3, while the ray marker at y = 0.1
    // stays at bay height.
    bus->CreateChild("Hull").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.65f, 12.0f}, false,
                                                               engine::Vec3{0, 1.675f, 0});
    car = &bus->AddComponent<engine::VehicleController>();
    pin = &bus->AddComponent<SpeedPin>();
    pin->car = car;
    manager = &bus->AddComponent<BusManager>();
    manager->uiManager = ui;
    manager->FailedRewardedPanel = offerPanel;
    manager->filledImage = offerBar;
    auto& marker = bus->CreateChild("RayMarker");
    marker.SetLocalPosition({0, 0.1f, -6.5f});
    manager->ray = &marker;
    auto& door = bus->CreateChild("FrontDoor");
    door.SetLocalPosition({1.4f, 0, 5.0f});
    manager->frontDoorDropPoint = &door;
    // Copies of these templates keep the names Walker and Runner, by which the passenger tests
    // count them, so no other object should use them.
    for (const char* name : {"Walker", "Runner"}) {
      manager->passengersToDrop.push_back(
          {name, engine::Quat::FromEuler(0, 90, 0), [](engine::SceneObject& o) {
             o.AddComponent<engine::Animator>();
             o.AddComponent<MovePassengerManager>();
           }});
    }
    for (int i = 0; i < 2; ++i) doorFigures.push_back(&Figure(*bus, "FrontFigure" + std::to_string(i)));
    manager->frontDoorPassengers = {doorFigures[0], doorFigures[1]};
    doorFigures.push_back(&Figure(*bus, "BackFigure"));
    manager->backDoorPassengers = {doorFigures[2]};

    auto& sequencer = s.CreateObject("DropPassengers");
    drop = &sequencer.AddComponent<DropPassengers>();
    // A fixed seed keeps the template choice the same from run to run; a test may reseed after
    // Load().
    drop->SeedTemplateChoice(7);
    arrow = &sequencer.CreateChild("Arrow");
    drop->navArrow = arrow;
  }

  /// The bus standing in stop k (or at the finish when k is the stop count), facing +z.
  void Arrive(std::size_t k, float kmh = 0.0f) {
    // A k past the last stop means the finish. The velocity runs along x, across the volume: 5
    // km/h is about 1.39 m/s, or 0.14 m in six frames, so a drifting bus is still inside.
    bus->SetPosition(k < stops.size() ? StopAt(k) : engine::Vec3{0, 0, 300});
    body->SetVelocity({kmh / 3.6f, 0, 0});
  }

  void Frames(int n) { engine.RunFrames(n, 1.0f / 60.0f); }
  // Rounds to whole frames, so a product that falls just under 174 for 2.9 s still gives 174.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  std::string MinText() const { return ui->timerMinText->Value(); }
  std::string SecText() const { return ui->timerSecText->Value(); }
};
