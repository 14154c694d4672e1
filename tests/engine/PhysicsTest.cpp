#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/FollowCamera.h"

using namespace engine;

namespace {

// Notes every physics event it receives as "<event>:<other object's name>".
struct Listener : Component {
  std::vector<std::string> events;
  int stays = 0;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.Object().Name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.Object().Name()); }
  void OnCollisionEnter(const CollisionContact& c) override {
    events.push_back("hit:" + c.otherObject->Name());
  }
};

struct World {
  Engine e;
  Scene& s = e.ActiveScene();
  SceneObject& Ground() {
    SceneObject& g = s.CreateObject("Ground");
    g.SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>(Vec3{200, 1, 200});
    return g;
  }
  // A body with a solid box and a trigger child, as the bus carries its crash sensor.
  SceneObject& Body(const std::string& name, Vec3 at) {
    SceneObject& b = s.CreateObject(name);
    b.SetPosition(at);
    b.AddComponent<RigidBody>(1000.0f);
    b.AddComponent<BoxCollider>(Vec3{2, 1, 4});
    SceneObject& sensor = b.CreateChild(name + "Sensor");
    sensor.AddComponent<BoxCollider>(Vec3{2.2f, 1.2f, 4.2f}, true);
    return b;
  }
  SceneObject& Volume(const std::string& name, Vec3 at, Vec3 size) {
    SceneObject& v = s.CreateObject(name);
    v.SetPosition(at);
    v.AddComponent<BoxCollider>(size, true);
    return v;
  }
};

}  // namespace

TEST(Physics, TriggerVolumesReportEnterStayAndExitToTheVolumeAndTheBody) {
  World w;
  w.s.Physics().SetGravity({0, 0, 0});
  SceneObject& bus = w.Body("Bus", {0, 1, 0});
  auto& busEars = bus.AddComponent<Listener>();
  SceneObject& stop = w.Volume("BusStop1", {0, 1, 20}, {6, 3, 6});
  auto& stopEars = stop.AddComponent<Listener>();
  auto& sensorEars = bus.Child(0)->AddComponent<Listener>();

  w.e.RunFrames(10);
  EXPECT_TRUE(busEars.events.empty()) << "a trigger riding on a body never reports that body";
  bus.GetComponent<RigidBody>()->SetDamping(0.0f, 0.0f);
  bus.GetComponent<RigidBody>()->SetVelocity({0, 0, 10});
  ASSERT_TRUE(w.e.RunUntil([&] { return bus.Position().z > 20.0f; }, 300));
  // The volume meets the body's solid box and its trigger child; the body's components hear both.
  std::sort(stopEars.events.begin(), stopEars.events.end());
  EXPECT_EQ(stopEars.events, (std::vector<std::string>{"enter:Bus", "enter:BusSensor"}));
  EXPECT_EQ(busEars.events, (std::vector<std::string>{"enter:BusStop1", "enter:BusStop1"}));
  EXPECT_EQ(sensorEars.events, (std::vector<std::string>{"enter:BusStop1"}));
  EXPECT_GT(busEars.stays, 20) << "stay is reported every step while inside";
  ASSERT_TRUE(w.e.RunUntil([&] { return bus.Position().z > 30.0f; }, 300));
  std::sort(stopEars.events.begin(), stopEars.events.end());
  EXPECT_EQ(stopEars.events,
            (std::vector<std::string>{"enter:Bus", "enter:BusSensor", "exit:Bus", "exit:BusSensor"}));
}

// Components that take only some of the events, and handlers that change the world mid-dispatch.
struct ExitOnly : Component {
  std::vector<std::string> exits;
  void OnTriggerExit(Collider& other) override { exits.push_back(other.Object().Name()); }
};
struct GateCloser : Component {
  void OnTriggerEnter(Collider& other) override {
    if (other.Object().Name() == "Gate") other.Object().SetActive(false);
  }
};

TEST(Physics, EachHookGetsItsEventsAndAHandlerTakingTheOtherOutEndsItsDispatch) {
  World w;
  w.s.Physics().SetGravity({0, 0, 0});
  SceneObject& bus = w.Body("Bus", {0, 1, 0});
  // In this order: the exit-only component's unused hooks go quiet first, the closer runs before
  // the listener on the same object.
  auto& exitOnly = bus.AddComponent<ExitOnly>();
  bus.AddComponent<GateCloser>();
  auto& ears = bus.AddComponent<Listener>();
  w.Volume("Gate", {0, 1, 10}, {6, 3, 1});
  w.Volume("BusStop1", {0, 1, 25}, {6, 3, 4});
  w.e.RunFrames(2);
  bus.GetComponent<RigidBody>()->SetVelocity({0, 0, 10});
  ASSERT_TRUE(w.e.RunUntil([&] { return bus.Position().z > 35.0f; }, 400));

  // The gate left the world in the first handler of its first event: no one after it heard it.
  EXPECT_EQ(ears.events,
            (std::vector<std::string>{"enter:BusStop1", "enter:BusStop1", "exit:BusStop1", "exit:BusStop1"}));
  // Enter and stay went to it many times as defaults; its exit hook still gets both exits.
  EXPECT_EQ(exitOnly.exits, (std::vector<std::string>{"BusStop1", "BusStop1"}));
}

TEST(Physics, ADeactivatedVolumeCanNoLongerBeEnteredAndDisabledCollidersLeaveTheWorld) {
  World w;
  w.s.Physics().SetGravity({0, 0, 0});
  SceneObject& bus = w.Body("Bus", {0, 1, 0});
  auto& ears = bus.AddComponent<Listener>();
  SceneObject& stop = w.Volume("BusStop1", {0, 1, 15}, {6, 3, 6});
  SceneObject& finish = w.Volume("Finish", {0, 1, 30}, {6, 3, 6});
  w.e.RunFrames(2);
  ASSERT_TRUE(w.s.Physics().Raycast({0, 1, 10}, {0, 0, 1}, 30.0f).has_value());
  stop.SetActive(false);
  finish.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(w.s.Physics().Raycast({0, 1, 10}, {0, 0, 1}, 30.0f).has_value());
  bus.GetComponent<RigidBody>()->SetVelocity({0, 0, 12});
  w.e.RunFrames(240);
  EXPECT_GT(bus.Position().z, 36.0f);
  EXPECT_TRUE(ears.events.empty());
}

TEST(Physics, CollisionEnterReachesBothSidesOnce) {
  World w;
  w.Ground();
  SceneObject& bus = w.Body("Bus", {0, 0.5f, 0});
  auto& busEars = bus.AddComponent<Listener>();
  SceneObject& wall = w.s.CreateObject("Wall");
  wall.SetPosition({0, 1.5f, 12});
  wall.AddComponent<BoxCollider>(Vec3{10, 3, 1});
  auto& wallEars = wall.AddComponent<Listener>();
  w.e.RunFrames(5);
  bus.GetComponent<RigidBody>()->SetVelocity({0, 0, 15});
  w.e.RunFrames(120);
  int hits = 0;
  for (auto& ev : busEars.events) hits += ev == "hit:Wall";
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(std::count(wallEars.events.begin(), wallEars.events.end(), "hit:Bus"), 1);
  EXPECT_LT(bus.Position().z, 12.0f) << "the wall is solid";
  // The sensor trigger overlapping the wall also shows as a trigger entry.
  EXPECT_NE(std::find(busEars.events.begin(), busEars.events.end(), "enter:Wall"), busEars.events.end());
}

TEST(Physics, RaysReturnTheClosestColliderWithItsObjectAndTag) {
  World w;
  SceneObject& right = w.Volume("Bay", {0, 0.1f, -5}, {3, 0.2f, 3});
  right.SetTag("RightParking");
  SceneObject& wrong = w.Volume("Bay2", {0, 0.1f, -9}, {3, 0.2f, 3});
  wrong.SetTag("WrongParking");
  SceneObject& bus = w.Body("Bus", {0, 2, 0});
  bus.GetComponent<RigidBody>()->SetConstraints(RigidBody::kFreezeAll);

  auto hit = w.s.Physics().Raycast({0, 0.1f, -2}, {0, 0, -1}, 7.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &right);
  EXPECT_EQ(hit->object->Tag(), "RightParking");
  EXPECT_NEAR(hit->distance, 1.5f, 0.05f);
  // Out of reach, or with triggers excluded, nothing is hit.
  EXPECT_FALSE(w.s.Physics().Raycast({0, 0.1f, -2}, {0, 0, -1}, 1.0f).has_value());
  EXPECT_FALSE(w.s.Physics().Raycast({0, 0.1f, -2}, {0, 0, -1}, 7.0f, false).has_value());
  // A ray at the body meets its trigger child first; past triggers, the body's own box.
  auto onSensor = w.s.Physics().Raycast({0, 2, 10}, {0, 0, -1}, 20.0f);
  ASSERT_TRUE(onSensor.has_value());
  EXPECT_EQ(onSensor->object, bus.Child(0));
  auto onBus = w.s.Physics().Raycast({0, 2, 10}, {0, 0, -1}, 20.0f, false);
  ASSERT_TRUE(onBus.has_value());
  EXPECT_EQ(onBus->object, &bus);
  EXPECT_NEAR(onBus->distance, 8.0f, 0.05f);
}

TEST(Physics, FreezeAllHoldsTheBodyAndRemovingConstraintsReleasesIt) {
  World w;
  w.Ground();
  SceneObject& bus = w.Body("Bus", {0, 3, 0});
  auto* body = bus.GetComponent<RigidBody>();
  body->SetVelocity({0, 0, 10});
  w.e.RunFrames(5);
  body->SetConstraints(RigidBody::kFreezeAll);
  Vec3 held = bus.Position();
  w.e.RunFrames(60);
  EXPECT_NEAR(Vec3::Distance(bus.Position(), held), 0.0f, 1e-3f);
  EXPECT_NEAR(body->Velocity().Length(), 0.0f, 1e-4f);

  body->SetConstraints(RigidBody::kNone);
  w.e.RunFrames(60);
  EXPECT_LT(bus.Position().y, held.y - 1.0f) << "released, it falls to the ground";

  // Game code moving the object teleports the body (a reset lifts the bus).
  Vec3 before = bus.Position();
  bus.SetPosition(before + Vec3{0, 3, 0});
  w.e.Frame(0.02f);
  EXPECT_GT(bus.Position().y, before.y + 2.5f);
}

// A trigger riding on a body keeps wider bounds in the broadphase than its box, so it forms pairs
// with what it passes close by: only a real overlap is an event. A bus's sensor glides past a stop
// volume with a hair's gap, then one its side cuts into by as much.
TEST(Physics, ARidingTriggerReportsOnlyWhatItOverlaps) {
  struct Case {
    float gap;  // from the sensor's side to the volume's, metres; negative: they overlap
    std::vector<std::string> events;
  };
  const Case cases[] = {{0.05f, {}}, {-0.05f, {"enter:Stop", "exit:Stop"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    World w;
    w.s.Physics().SetGravity({0, 0, 0});
    SceneObject& bus = w.Body("Bus", {0, 1, 0});  // its sensor's side at x = 1.1, its box's at 1
    auto& ears = bus.AddComponent<Listener>();
    w.Volume("Stop", {1.1f + c.gap + 1.0f, 1, 12}, {2, 3, 2});
    w.e.RunFrames(2);
    auto* body = bus.GetComponent<RigidBody>();
    body->SetDamping(0.0f, 0.0f);
    body->SetVelocity({0, 0, 8});
    for (int f = 0; f < 240; ++f) w.e.Frame(1.0f / 60.0f);
    ASSERT_GT(bus.Position().z, 20.0f) << "driven past the volume";
    EXPECT_NEAR(bus.Position().x, 0.0f, 0.001f);
    EXPECT_EQ(ears.events, c.events);
  }
}

// A body's pairs with a trigger are settled shape by shape: each of its solid colliders is met on
// its own, where it really is. The body carries a box at its nose and a ball at its tail, and a
// volume turned 45 degrees stands where only the nose's line passes: the volume hears the nose
// alone, and the ball's collider only when the body is moved so that its tail goes through.
TEST(Physics, ATriggerMeetsEachColliderOfABodyWhereItIs) {
  struct Case {
    float x;  // the body's line across the volume, metres
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {0.0f, {"enter:Nose", "exit:Nose"}}, {3.0f, {"enter:Tail", "exit:Tail"}}, {-3.0f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    World w;
    w.s.Physics().SetGravity({0, 0, 0});
    SceneObject& car = w.s.CreateObject("Car");
    car.SetPosition({c.x, 1, 0});
    auto& body = car.AddComponent<RigidBody>(1000.0f);
    SceneObject& nose = car.CreateChild("Nose");
    nose.SetLocalPosition({1.5f, 0, 0});
    nose.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    SceneObject& tail = car.CreateChild("Tail");
    tail.SetLocalPosition({-1.5f, 0, 0});
    tail.AddComponent<SphereCollider>(0.5f);
    SceneObject& gate = w.Volume("Gate", {1.5f, 1, 10}, {1, 3, 1});
    gate.SetRotation(Quat::AngleAxis(45.0f, {0, 1, 0}));
    auto& ears = gate.AddComponent<Listener>();
    w.e.RunFrames(2);
    body.SetDamping(0.0f, 0.0f);
    body.SetVelocity({0, 0, 8});
    for (int f = 0; f < 180; ++f) w.e.Frame(1.0f / 60.0f);
    ASSERT_GT(car.Position().z, 18.0f) << "driven past the volume";
    EXPECT_EQ(ears.events, c.heard);
  }
}

// A view ray finds only fixed colliders that block views: it looks past a lamp post, the ground
// and a vehicle (moving, even when marked), which ordinary rays hit.
TEST(Physics, AViewRayFindsOnlyFixedViewBlockers) {
  World w;
  w.Ground();
  SceneObject& wall = w.s.CreateObject("Wall");
  wall.SetPosition({0, 1.5f, 30});
  wall.AddComponent<BoxCollider>(Vec3{10, 3, 1}).SetBlocksViews(true);
  SceneObject& post = w.s.CreateObject("LampPost");
  post.SetPosition({0, 1.5f, 6});
  post.AddComponent<BoxCollider>(Vec3{0.3f, 3, 0.3f});
  SceneObject& car = w.Body("Car", {0, 0.5f, 15});
  car.GetComponent<BoxCollider>()->SetBlocksViews(true);
  w.e.RunFrames(2);

  RayQuery views;
  views.viewBlockersOnly = true;
  auto plain = w.s.Physics().Raycast({0, 0.5f, 3}, {0, 0, 1}, 40.0f);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->object, &post);
  auto seen = w.s.Physics().Raycast({0, 0.5f, 3}, {0, 0, 1}, 40.0f, views);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->object, &wall) << "past the post and the car";
  EXPECT_NEAR(seen->distance, 26.5f, 0.05f);
  EXPECT_TRUE(w.s.Physics().Raycast({5, 5, 3}, {0, -1, 0}, 10.0f).has_value());
  EXPECT_FALSE(w.s.Physics().Raycast({5, 5, 3}, {0, -1, 0}, 10.0f, views).has_value()) << "the ground";
  EXPECT_FALSE(w.s.Physics().Raycast({0, 0.5f, 3}, {0, 0, 1}, 20.0f, views).has_value())
      << "short of the wall";
}

// The chase camera comes in front of a building that stands between it and the bus, looks past
// what does not block views (a lamp post, another vehicle), and goes back out once the view is clear.
TEST(Physics, TheFollowCameraStaysInFrontOfViewBlockers) {
  World w;
  w.s.Physics().SetGravity({0, 0, 0});  // the car floats in the line of sight
  SceneObject& bus = w.s.CreateObject("Bus");
  auto& camera = w.s.CreateObject("Camera").AddComponent<FollowCamera>();
  camera.target = &bus;
  camera.damping = 0.0f;  // at its place every frame, so each frame shows the verdict alone
  const Vec3 behind = bus.Position() - Vec3::Forward() * camera.distance + Vec3::Up() * camera.height;
  ASSERT_LT(behind.z, -14.0f);
  SceneObject& wall = w.s.CreateObject("Wall");
  wall.SetPosition({0, 5, -8});
  auto& wallBox = wall.AddComponent<BoxCollider>(Vec3{30, 10, 1});
  w.Body("Car", {0, 3.2f, -4});  // a vehicle is never a view blocker

  for (const bool blocks : {false, true, false}) {
    wallBox.SetBlocksViews(blocks);
    w.e.RunFrames(2);
    const Vec3 at = camera.Object().Position();
    if (blocks) {
      EXPECT_LT(std::abs(at.z), 7.5f) << "in front of the wall's near face";
      EXPECT_GT(std::abs(at.z), 3.0f) << "no closer than it has to";
      EXPECT_NEAR(at.x, 0.0f, 0.01f) << "along the line to the bus";
    } else {
      EXPECT_NEAR(Vec3::Distance(at, behind), 0.0f, 0.01f) << "the view is clear: at its place";
    }
  }
}

// The camera skips its ray while the line to the bus stays in a box it found free of view blockers.
// Whatever brings a building into the line must still pull it in: the building moved, switched on,
// grown, or the bus driven up to it, out of the box looked at.
TEST(Physics, TheFollowCameraSeesABuildingThatComesIntoAViewItFoundClear) {
  struct Case {
    const char* what;
    Vec3 wallAt, wallScale;
    bool wallOn;
    Vec3 busAt;
    std::function<void(SceneObject& bus, SceneObject& wall, BoxCollider& box)> change;
  };
  const Vec3 inLine{0, 5, -8};
  const Vec3 one{1, 1, 1};
  const Case cases[] = {
      {"moved into the line",
       {40, 5, -8},
       one,
       true,
       {},
       [&](SceneObject&, SceneObject& wall, BoxCollider&) { wall.SetPosition(inLine); }},
      {"switched on",
       inLine,
       one,
       false,
       {},
       [](SceneObject&, SceneObject&, BoxCollider& box) { box.SetEnabled(true); }},
      {"grown across the line",
       {20, 5, -8},
       {0.1f, 1, 1},
       true,
       {},
       [](SceneObject&, SceneObject& wall, BoxCollider&) {
         wall.SetLocalScale({2, 1, 1});
       }},
      {"the bus driven up to it",
       inLine,
       one,
       true,
       {0, 0, 60},
       [](SceneObject& bus, SceneObject&, BoxCollider&) {
         bus.SetPosition({0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    SceneObject& bus = w.s.CreateObject("Bus");
    bus.SetPosition(c.busAt);
    auto& camera = w.s.CreateObject("Camera").AddComponent<FollowCamera>();
    camera.target = &bus;
    camera.damping = 0.0f;
    SceneObject& wall = w.s.CreateObject("Wall");
    wall.SetPosition(c.wallAt);
    wall.SetLocalScale(c.wallScale);
    auto& box = wall.AddComponent<BoxCollider>(Vec3{30, 10, 1});
    box.SetBlocksViews(true);
    box.SetEnabled(c.wallOn);
    w.e.RunFrames(3);
    const Vec3 clearAt = bus.Position() - Vec3::Forward() * camera.distance + Vec3::Up() * camera.height;
    ASSERT_NEAR(Vec3::Distance(camera.Object().Position(), clearAt), 0.0f, 0.01f) << "clear at first";

    c.change(bus, wall, box);
    w.e.RunFrames(1);
    const Vec3 at = camera.Object().Position();
    EXPECT_LT(std::abs(at.z), 7.5f) << "in front of the wall's near face";
    EXPECT_GT(std::abs(at.z), 3.0f);
  }
}

// Fixed colliders live in Bullet's broadphase only (Bullet's per-step walks over its objects skip
// them), so whatever a scene does to one must still reach it there: moved, scaled, switched off and
// on again, a wall and a stop volume are met where they are now, never where they were.
TEST(Physics, FixedCollidersMovedScaledOrSwitchedByTheSceneAreMetWhereTheyAreNow) {
  World w;
  w.s.Physics().SetGravity({0, 0, 0});  // the bus glides at the wall, no ground to brake it
  SceneObject& wall = w.s.CreateObject("Wall");
  wall.SetPosition({0, 1.5f, 12});
  auto& wallBox = wall.AddComponent<BoxCollider>(Vec3{10, 3, 1});
  SceneObject& stop = w.Volume("BusStop1", {0, 1, 5}, {6, 3, 2});
  SceneObject& bus = w.Body("Bus", {0, 1.5f, 0});
  auto& ears = bus.AddComponent<Listener>();
  w.e.RunFrames(5);

  auto wallAt = [&] {
    auto hit = w.s.Physics().Raycast({0, 1.5f, 0.5f}, {0, 0, 1}, 60.0f, false);
    return hit && hit->object == &wall ? hit->distance : -1.0f;
  };
  // Straight down onto the wall's top at z: misses where the wall has left.
  auto wallBelow = [&](float z) {
    auto hit = w.s.Physics().Raycast({0, 10, z}, {0, -1, 0}, 20.0f, false);
    return hit && hit->object == &wall;
  };
  ASSERT_NEAR(wallAt(), 11.0f, 0.05f);
  ASSERT_TRUE(wallBelow(12));
  wall.SetPosition({0, 1.5f, 30});
  EXPECT_NEAR(wallAt(), 29.0f, 0.05f) << "moved";
  EXPECT_FALSE(wallBelow(12)) << "gone from where it was";
  EXPECT_TRUE(wallBelow(30));
  wall.SetLocalScale({1, 1, 4});
  EXPECT_NEAR(wallAt(), 27.5f, 0.05f) << "four times as deep";
  wallBox.SetEnabled(false);
  EXPECT_LT(wallAt(), 0.0f) << "switched off";
  wallBox.SetEnabled(true);
  EXPECT_NEAR(wallAt(), 27.5f, 0.05f) << "switched on again";
  stop.SetPosition({0, 1, 20});

  // Driven at them, the bus passes where the wall and the volume stood and meets them where they are.
  auto* body = bus.GetComponent<RigidBody>();
  body->SetDamping(0.0f, 0.0f);
  body->SetVelocity({0, 0, 12});
  float farthest = 0.0f;
  for (int f = 0; f < 180; ++f) {
    w.e.Frame(1.0f / 60.0f);
    farthest = std::max(farthest, bus.Position().z);
  }
  EXPECT_GT(farthest, 20.0f) << "through where the wall was";
  EXPECT_LT(farthest, 26.3f) << "stopped by the wall where it is now (its near face at 28)";
  EXPECT_EQ(std::count(ears.events.begin(), ears.events.end(), "hit:Wall"), 1);
  EXPECT_EQ(std::count(ears.events.begin(), ears.events.end(), "enter:BusStop1"), 2)
      << "the volume met at its new place, by the body and its sensor";
}

// A fixed collider leaving the world (a served stop's volumes and shelter) is taken out of the
// pose check's groups in place: every collider left, under the same root or another, before or
// after it in the groups, must still be met where the scene moves it, and the ones gone nowhere.
TEST(Physics, FixedCollidersLeavingTheWorldLeaveTheOthersMovable) {
  World w;
  // Posts on three streets (shared roots) and one on its own, each at its own x.
  SceneObject& streetA = w.s.CreateObject("StreetA");
  SceneObject& streetB = w.s.CreateObject("StreetB");
  SceneObject& streetC = w.s.CreateObject("StreetC");
  std::vector<SceneObject*> posts;
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Post" + std::to_string(i);
    SceneObject& p = i < 4   ? streetA.CreateChild(name)
                     : i < 6 ? streetB.CreateChild(name)
                     : i < 7 ? streetC.CreateChild(name)
                             : w.s.CreateObject(name);
    p.SetPosition({10.0f * static_cast<float>(i), 1, 0});
    boxes.push_back(&p.AddComponent<BoxCollider>(Vec3{1, 2, 1}));
    posts.push_back(&p);
  }
  w.e.RunFrames(2);
  auto postAt = [&](int i, float z) -> std::string {
    auto hit = w.s.Physics().Raycast({10.0f * static_cast<float>(i), 10, z}, {0, -1, 0}, 20.0f, false);
    return hit ? hit->object->Name() : "";
  };
  auto name = [&](int i) { return posts[static_cast<std::size_t>(i)]->Name(); };
  for (int i = 0; i < 8; ++i) ASSERT_EQ(postAt(i, 0), name(i));

  // Leaving one at a time, each followed by a frame: the first of a street, one in its middle, the
  // first of the second street, and the only one of the third (its group goes).
  const std::vector<int> gone = {0, 2, 4, 6};
  for (int i : gone) {
    boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
    w.e.RunFrames(1);
  }
  // Each one left, moved on its own, is met at its new place, and no longer where it was.
  for (int i : {1, 3, 5, 7}) {
    posts[static_cast<std::size_t>(i)]->SetPosition({10.0f * static_cast<float>(i), 1, 20});
    EXPECT_EQ(postAt(i, 20), name(i)) << "moved on its own";
    EXPECT_EQ(postAt(i, 0), "") << name(i) << " gone from where it was";
  }
  // Moved with its street.
  streetA.SetPosition({0, 0, 20});
  for (int i : {1, 3}) EXPECT_EQ(postAt(i, 40), name(i)) << "moved with its street";
  for (int i : gone)
    EXPECT_EQ(postAt(i, 0) + postAt(i, 20) + postAt(i, 40), "") << name(i) << " left the world";
  // Switched on again, one that left is back where its object now is.
  streetC.SetPosition({0, 0, 20});
  boxes[6]->SetEnabled(true);
  EXPECT_EQ(postAt(6, 20), "Post6");
}
