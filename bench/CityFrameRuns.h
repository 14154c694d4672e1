#pragma once
// The two runs behind the city-frame figures, shared by the benchmark and the fixed-length profile
// driver: the bus-stop level driven by the autopilot through the engine, and the same level's Bullet
// world stepped on its own.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "../tests/scenes/NewCityLevelFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace citybench {

// The level the frame figures drive: its route has turns, stops and traffic around it.
constexpr int kLevel = 3;
constexpr float kFrame60 = 1.0f / 60.0f;

// A game run with the bus-stop level open and the autopilot driving.
struct DrivenLevel {
  NewCityLevelFixture f{/*autoplay=*/true};
  int level;
  AutopilotDriver* driver = nullptr;  // looked up once: a lookup walks every component

  explicit DrivenLevel(int n) : level(n) { Reopen(); }
  void Reopen() {
    f.store.WriteInt("newwithincitylevel", level - 1);
    f.Open(level);
    driver = f.Driver();
    // Past the start-up: the bus is moving.
    f.engine.RunFrames(120, kFrame60);
  }
  bool Over() {
    return f.Shown(f.Ui().lvlCompletePanel) || f.Shown(f.Ui().lvlFailPanel) ||
           driver->GetState() == AutopilotDriver::State::kStuck;
  }
  /// One 60 Hz engine frame; true when the level is over (call Reopen between).
  bool Frame() {
    f.engine.Frame(kFrame60);
    return Over();
  }
};

// Every rigid body's pose and velocities, to put the world back where it was.
struct BodySnapshot {
  btRigidBody* body;
  btTransform pose;
  btVector3 linear, angular;
};

inline std::vector<BodySnapshot> Snapshot(btDiscreteDynamicsWorld& world) {
  std::vector<BodySnapshot> out;
  auto& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (btRigidBody* b = btRigidBody::upcast(objects[i]); b != nullptr && !b->isStaticOrKinematicObject())
      out.push_back({b, b->getWorldTransform(), b->getLinearVelocity(), b->getAngularVelocity()});
  }
  return out;
}

inline void Restore(const std::vector<BodySnapshot>& snap) {
  for (const BodySnapshot& s : snap) {
    s.body->setWorldTransform(s.pose);
    if (btMotionState* m = s.body->getMotionState()) m->setWorldTransform(s.pose);
    s.body->setLinearVelocity(s.linear);
    s.body->setAngularVelocity(s.angular);
    s.body->activate(true);
  }
}

// The level's Bullet world on its own: the run drives 180 frames further, then only
// stepSimulation runs, on the engine's 60 Hz schedule, with the autopilot's last throttle and
// steering. Every 120 frames (two game seconds) the bodies go back to the snapshot.
struct BulletOnlyRun {
  DrivenLevel run{kLevel};
  btDiscreteDynamicsWorld* world = nullptr;
  std::vector<BodySnapshot> snap;
  double accumulator = 0.0;
  int frames = 0;

  BulletOnlyRun() {
    run.f.engine.RunFrames(180, kFrame60);
    world = &run.f.engine.ActiveScene().Physics().Native();
    snap = Snapshot(*world);
  }
  /// One 60 Hz frame's steps; true when the bodies are due to go back (call Restore between).
  bool Frame() {
    accumulator += kFrame60;
    while (accumulator + 1e-6 >= engine::Engine::kPhysicsStep) {
      world->stepSimulation(engine::Engine::kPhysicsStep, 0, engine::Engine::kPhysicsStep);
      accumulator -= engine::Engine::kPhysicsStep;
    }
    if (++frames < 120) return false;
    frames = 0;
    return true;
  }
};

}  // namespace citybench
