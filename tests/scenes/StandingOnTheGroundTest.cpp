// Things standing in the levels stand on the drawn ground under them: not sunk under the sidewalk's
// paving (their feet and ground patches would vanish) and not floating over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CityToCityFixture.h"
#include "NewCityLevelFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/route/BusManager.h"
#include "game/route/FigureWalk.h"
#include "game/route/GameController.h"
#include "game/route/RoadNetwork.h"
#include "game/route/WithInCity.h"
#include "scenes/CityStreets.h"

namespace {

// The upward-facing triangles of every merged static mesh but the soft ground patches, in world
// space (the merged meshes are laid out in it, under roots at the origin).
struct DrawnGround {
  struct Triangle {
    engine::Vec3 a, b, c;
  };
  std::vector<Triangle> up;

  /// shownOnly: only what is drawn now (the journeys' groups other than the one played are hidden).
  explicit DrawnGround(const engine::Scene& scene, bool shownOnly = false) {
    for (const auto* r : scene.FindComponents<engine::ShapeRenderer>(!shownOnly)) {
      if (!r->staticGeometry || r->contactShadow || !r->GetMesh()) continue;
      const auto& m = *r->GetMesh();
      for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        if (a.normal.y + b.normal.y + c.normal.y > 2.7f) up.push_back({a.position, b.position, c.position});
      }
    }
  }

  // Heights of the drawn surfaces straight above or below (x, z).
  std::vector<float> HeightsAt(float x, float z) const {
    std::vector<float> out;
    for (const Triangle& t : up) {
      const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
      if (d == 0.0f) continue;
      const float u = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
      const float v = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
      const float w = 1.0f - u - v;
      if (u < 0 || v < 0 || w < 0) continue;
      out.push_back(u * t.a.y + v * t.b.y + w * t.c.y);
    }
    return out;
  }
};

// Checks that a foot at `foot` has drawn ground within 3 cm of it and none from there to 30 cm over
// it (a sunk foot has the paving just above it).
void ExpectStandsOnGround(const DrawnGround& ground, const std::string& what, const engine::Vec3& foot) {
  bool on = false;
  float over = 0.0f;
  for (float y : ground.HeightsAt(foot.x, foot.z)) {
    if (std::abs(y - foot.y) <= 0.03f) on = true;
    if (y > foot.y + 0.03f && y <= foot.y + 0.3f) over = y;
  }
  EXPECT_TRUE(on) << what << " at (" << foot.x << ", " << foot.y << ", " << foot.z
                  << ") stands on nothing drawn";
  EXPECT_EQ(over, 0.0f) << what << " at (" << foot.x << ", " << foot.y << ", " << foot.z
                        << ") is sunk under a surface at " << over;
}

bool Starts(const std::string& name, std::string_view prefix) {
  return name.rfind(prefix, 0) == 0;
}

// Lamp posts and trees stand on the foot of their upright box colliders.
int CheckStreetFurniture(const engine::Scene& scene, const DrawnGround& ground) {
  int checked = 0;
  for (const auto* o : scene.AllObjects()) {
    if (o->Name() != "LampPost" && o->Name() != "Tree") continue;
    const auto* box = o->GetComponent<engine::BoxCollider>();
    if (box == nullptr) continue;
    const float foot = o->Position().y + box->Center().y - box->Size().y * 0.5f;
    ExpectStandsOnGround(ground, o->Name(), {o->Position().x, foot, o->Position().z});
    ++checked;
  }
  return checked;
}

}  // namespace

TEST(StandingOnTheGround, BusStopCityLampsTreesShelterAndWaitingPassengers) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  const auto& scene = f.engine.ActiveScene();
  const DrawnGround ground(scene);
  EXPECT_GT(CheckStreetFurniture(scene, ground), 50);
  int people = 0, shelters = 0;
  for (const auto* o : scene.AllObjects()) {
    if (Starts(o->Name(), "Waiting")) {
      ExpectStandsOnGround(ground, o->Name(), o->Position());
      ++people;
    } else if (o->Name() == "BusShelter") {
      ExpectStandsOnGround(ground, o->Name(), o->Position());
      ++shelters;
    }
  }
  EXPECT_GT(people, 0);
  EXPECT_GT(shelters, 0);
}

// Wherever the chase camera can be, all along every road of the bus-stop city, drawn ground runs on
// into the haze up to its end, in every direction: the lawn used to stop 60 m past the outermost
// roads, and beyond its edge the sky showed under the horizon.
TEST(StandingOnTheGround, TheGroundRunsOnIntoTheHazeFromEveryRoad) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(3);
  const DrawnGround ground(f.engine.ActiveScene());
  const engine::SceneObject* view = f.engine.FindWithTag("MainCamera");
  ASSERT_NE(view, nullptr);
  const float haze = view->GetComponent<engine::Camera>()->fogEnd;
  const auto* roads = f.engine.FindComponent<RoadNetwork>();
  ASSERT_NE(roads, nullptr);
  int looked = 0;
  for (const RoadNetwork::Segment& road : roads->segments) {
    const engine::Vec3 along = road.b - road.a;
    const float length = along.Length();
    for (float s = 0.0f; s <= length + 0.1f; s += 60.0f) {
      const engine::Vec3 from = road.a + along * (s / std::max(length, 1.0f));
      for (int k = 0; k < 8; ++k) {
        const float rad = static_cast<float>(k) * 0.785398f;
        for (float d : {haze * 0.5f, haze * 0.99f}) {
          const float x = from.x + std::sin(rad) * d, z = from.z + std::cos(rad) * d;
          ASSERT_FALSE(ground.HeightsAt(x, z).empty())
              << "nothing drawn at (" << x << ", " << z << "), " << d << " m from the road at (" << from.x
              << ", " << from.z << ")";
          ++looked;
        }
      }
    }
  }
  EXPECT_GT(looked, 2000);
}

// The stops' beacons stand at the back of the pavement, on every level, not over the road where
// the chase camera behind a bus pulling away would pass through them.
TEST(StandingOnTheGround, StopBeaconsStandOnThePavement) {
  NewCityLevelFixture f(/*autoplay=*/false);
  for (int n = 1; n <= static_cast<int>(NewCityLevelFixture::GameLevels().levels.size()); ++n) {
    f.Open(n);
    const DrawnGround ground(f.engine.ActiveScene());
    const auto* level = f.engine.FindComponent<WithInCity>();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->passengers.busStations.empty());
    for (const auto* station : level->passengers.busStations) {
      const engine::Vec3 at = station->Position();
      const std::string what = "level " + std::to_string(n) + " " + station->Name();
      ExpectStandsOnGround(ground, what, at);
      EXPECT_FLOAT_EQ(CityStreets::GroundHeightAt(at.x, at.z), CityStreets::kSidewalkHeight) << what;
    }
  }
}

// At the stop the passengers leaving the bus step down from its door onto the sidewalk and walk to
// the shelter, and those waiting walk to the door: all along, their feet stay on the paving (not
// ramping through it toward the bus's height) and they stay upright.
TEST(StandingOnTheGround, PassengersWalkingAtAStopKeepToThePaving) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.Open(1);
  const auto& scene = f.engine.ActiveScene();
  const DrawnGround ground(scene);
  for (int i = 0; i < 5000 && !BusManager::isParked; ++i) f.engine.RunFrames(1, f.kFrame);
  ASSERT_TRUE(BusManager::isParked) << "the autopilot halts at the stop";
  std::map<const engine::SceneObject*, engine::Vec3> start;
  float farthest = 0.0f;
  for (int frame = 0; frame < 200; ++frame) {
    f.engine.RunFrames(1, f.kFrame);
    if (frame % 5 != 0) continue;
    for (const auto* walker : scene.FindComponents<FigureWalk>()) {
      const engine::SceneObject& o = walker->Object();
      if (!o.ActiveInHierarchy()) continue;
      const engine::Vec3 at = o.Position();
      ExpectStandsOnGround(ground, o.Name() + " at frame " + std::to_string(frame), at);
      EXPECT_GT(o.Rotation().Rotate(engine::Vec3::Up()).y, 0.999f) << o.Name() << " tips over";
      auto [it, first] = start.emplace(&o, at);
      if (!first) farthest = std::max(farthest, std::hypot(at.x - it->second.x, at.z - it->second.z));
    }
  }
  EXPECT_GE(start.size(), 4u) << "three waiting and one leaving";
  EXPECT_GT(farthest, 3.0f) << "they walked";
}

// The journeys' roadside stops: the figures waiting on the lay-by's paving walk to the bus's door
// when it halts (on their paths, one finding its way round the shelter) and keep their feet on
// the drawn ground all the way; the passengers getting off at the station stand on the pavement.
TEST(StandingOnTheGround, JourneyFiguresKeepToTheLayByAndThePavement) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("journey " + std::to_string(n));
    CityToCityFixture f(/*autoplay=*/true);
    f.Open(n);
    const auto& scene = f.engine.ActiveScene();
    const DrawnGround ground(scene, /*shownOnly=*/true);
    std::vector<const engine::SceneObject*> boarders, leavers;
    for (const auto* o : scene.AllObjects()) {
      const engine::SceneObject* group = o->Parent();
      if (group == nullptr || group->Name() != "Level" + std::to_string(n)) continue;
      if (Starts(o->Name(), "Boarding")) boarders.push_back(o);
      if (Starts(o->Name(), "FinishPassenger")) leavers.push_back(o);
    }
    ASSERT_FALSE(boarders.empty());
    const engine::SceneObject* shelter = boarders.front()->Parent()->FindDescendant("Shelter");
    ASSERT_NE(shelter, nullptr);
    ASSERT_FALSE(leavers.empty());
    for (const auto* o : leavers) ExpectStandsOnGround(ground, o->Name(), o->Position());
    ASSERT_TRUE(f.RunUntil([] { return GameController::isParked; }, 200.0)) << "the autopilot halts";
    std::map<const engine::SceneObject*, engine::Vec3> start;
    float farthest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
      f.engine.RunFrames(1, f.kFrame);
      if (frame % 5 != 0) continue;
      for (const auto* walker : boarders) {
        if (!walker->ActiveInHierarchy()) continue;
        // The one who finds his way carries his figure.
        const engine::SceneObject* carried = walker->FindDescendant("Figure");
        const engine::SceneObject* o = carried != nullptr ? carried : walker;
        const engine::Vec3 at = o->Position();
        ExpectStandsOnGround(ground, walker->Name() + " at frame " + std::to_string(frame), at);
        // Nobody walks through the shelter's glass: its back wall stands 0.9 m behind its place,
        // its open front 0.5 m before it, its end walls 2.45 m to each side.
        const engine::Vec3 inShelter = shelter->InverseTransformPoint(at);
        EXPECT_FALSE(inShelter.x > -0.5f && inShelter.x < 1.0f && std::abs(inShelter.z) < 2.5f)
            << walker->Name() << " inside the shelter at frame " << frame;
        auto [it, first] = start.emplace(o, at);
        if (!first) farthest = std::max(farthest, std::hypot(at.x - it->second.x, at.z - it->second.z));
      }
    }
    EXPECT_GT(farthest, 2.0f) << "they walked";
    for (const auto* o : boarders) EXPECT_FALSE(o->ActiveInHierarchy()) << o->Name() << " did not get on";
  }
}
