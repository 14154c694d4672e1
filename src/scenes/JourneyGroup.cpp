#include "scenes/JourneyGroup.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/navigation/PathFindingWalker.h"
#include "engine/navigation/PathFollower.h"
#include "engine/navigation/WalkableGround.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusSpwanPoint.h"
#include "game/route/LevelTimerCash.h"
#include "game/route/MoveToBus.h"
#include "game/route/NavmeshAgentScript.h"
#include "game/route/RoutePath.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/Countryside.h"
#include "scenes/JourneyWiring.h"
#include "scenes/PassengerFigure.h"
#include "scenes/StaticBatch.h"

using engine::Quat;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;
using Level = CityToCityLevelData::Level;

namespace {

Quat Heading(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up());
}

SceneObject& Placed(SceneObject& parent, const std::string& name, const Vec3& at, float heading) {
  SceneObject& o = parent.CreateChild(name);
  o.SetPositionAndRotation(at, Heading(heading));
  return o;
}

SceneObject& Figure(SceneObject& parent, const std::string& name, const Vec3& at, std::size_t n,
                    const CityPalette& pal) {
  SceneObject& f = parent.CreateChild(name);
  f.SetPosition(at);
  PassengerFigure::Dress(f, pal.clothes[n % pal.clothes.size()], pal.skin);
  if (f.GetComponent<engine::Animator>() == nullptr) f.AddComponent<engine::Animator>();
  return f;
}

// The bay marking on the road around the halt point, in the stop's frame.
void BayMarking(SceneObject& stop, const CityPalette& pal) {
  for (float side : {-1.0f, 1.0f})
    stop.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.15f, 0.02f, 14.0f}, pal.rightBay,
                                     Vec3{side * 1.6f, 0.03f - JourneyGroup::kVolumeHeight * 0.5f, 0});
  stop.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{3.3f, 0.02f, 0.15f}, pal.rightBay,
                                   Vec3{0, 0.03f - JourneyGroup::kVolumeHeight * 0.5f, -7.0f});
}

// The roadside stop: a paved lay-by with kerb stones along the road, the shelter (its back wall is
// solid) with its round sign, drawn into the level's own meshes.
void Shelter(SceneObject& group, StaticBatch& looks, const Vec3& mark, const Vec3& fwd, const Vec3& kerbSide,
             const Vec3& at, float heading, const CityPalette& pal) {
  SceneObject& s = Placed(group, "Shelter", at, heading);
  s.AddComponent<engine::BoxCollider>(Vec3{0.3f, 2.5f, 5.0f}, false, Vec3{0.9f, 1.25f, 0});
  const std::vector<Vec3> along = {mark - fwd * JourneyGroup::kLayByHalfLength,
                                   mark + fwd * JourneyGroup::kLayByHalfLength};
  // Lateral offsets to the right of along: the kerb side is the left.
  CityProps::AddStrip(looks, pal.plain, along, -JourneyGroup::kLayByFrom, -JourneyGroup::kKerbFrom,
                      JourneyGroup::kKerbHeight, engine::Color::Rgb(188, 186, 180));
  CityProps::AddStrip(looks, pal.paving, along, -JourneyGroup::kLayByTo, -JourneyGroup::kLayByFrom,
                      JourneyGroup::kLayByHeight, engine::Color::White(), 2.0f);
  CityProps::AddShelter(looks, pal, at + kerbSide * 0.2f, heading - 90.0f);
  CityProps::AddBench(looks, pal, mark + kerbSide * 6.0f + fwd * 6.0f, heading - 90.0f);
}

}  // namespace

float JourneyGroup::StopGroundHeight(const Vec3& mark, float heading, const Countryside::Roadside& road,
                                     const Vec3& p) {
  const Quat turn = Heading(heading);
  const Vec3 d = p - mark;
  const float along = Vec3::Dot(d, turn.Rotate(Vec3::Forward()));
  const float toKerb = -Vec3::Dot(d, turn.Rotate(Vec3::Right()));  // the kerb side is the left
  if (std::abs(along) <= kLayByHalfLength && toKerb >= kKerbFrom && toKerb <= kLayByTo)
    return mark.y + (toKerb < kLayByFrom ? kKerbHeight : kLayByHeight);
  return road.HeightAt(p);
}

engine::SceneObject& JourneyGroup::Build(engine::Scene& scene, const CityPalette& pal, const Level& level,
                                         const CityToCityLevelData& land, bool autoplay) {
  SceneObject& group = scene.CreateObject("Level" + std::to_string(level.number));
  auto& numbers = group.AddComponent<LevelTimerCash>();
  numbers.Timer = level.Timer;
  numbers.Cash = level.Cash;
  numbers.Passengers = level.Passengers;
  auto& wiring = group.AddComponent<JourneyWiring>();
  wiring.stopName = level.stop.name;
  wiring.stationName = level.finish.station;
  const RoutePath path(level.path);
  wiring.legMetres = path.Project(level.finish.mark).along - path.Project(level.stop.mark).along;

  Placed(group, "SpawnPoint", level.spawn, level.spawnHeading).AddComponent<BusSpwanPoint>();

  // The stop: its volume over the bay, the shelter at the kerb on the left, the door's side.
  const auto& stop = level.stop;
  const Vec3 fwd = Heading(stop.heading).Rotate(Vec3::Forward());
  const Vec3 kerbSide = Heading(stop.heading).Rotate(Vec3::Right()) * -1.0f;  // the left
  SceneObject& volume = Placed(group, "BusStop", stop.mark + Vec3{0, kVolumeHeight * 0.5f, 0}, stop.heading);
  volume.SetTag("BusStop");
  wiring.stopVolume =
      &volume.AddComponent<engine::BoxCollider>(Vec3{kVolumeWidth, kVolumeHeight, kVolumeLength}, true);
  BayMarking(volume, pal);
  const Vec3 shelterAt = stop.mark + kerbSide * 6.8f + fwd * 1.0f;
  StaticBatch looks(120.0f, 70.0f);
  looks.SetOptions(pal.paving, {.castsShadow = false});
  looks.SetOptions(pal.contact, {.castsShadow = false, .contactShadow = true});
  Shelter(group, looks, stop.mark, fwd, kerbSide, shelterAt, stop.heading + 180.0f, pal);

  wiring.groundAt = [mark = stop.mark, heading = stop.heading,
                     road = Countryside::RoadsideNear(land, stop.mark)](const Vec3& p) {
    return StopGroundHeight(mark, heading, road, p);
  };
  const auto OnStopGround = [&wiring](Vec3 p) {
    p.y = wiring.groundAt(p);
    return p;
  };
  // Where the figures board, and the pavement they walk on (with the shelter's wall to go round).
  const Vec3 door = stop.mark + fwd * kDoorAhead + kerbSide * kDoorSide;
  const Vec3 kerb = stop.mark + fwd * kDoorAhead + kerbSide * 3.4f;
  SceneObject& doorPoint = Placed(group, "DoorPoint", door, stop.heading);
  auto& ground =
      Placed(group, "StopPavement", stop.mark, stop.heading).AddComponent<engine::WalkableGround>();
  // From the door out to a little behind the lay-by, so that the way behind the shelter stays
  // walkable once the figures' width is kept off the shelter and the edge.
  const Vec3 pavement = stop.mark + kerbSide * 5.75f;
  ground.boxes = {{pavement + Vec3{0, -0.1f, 0},
                   {std::abs(kerbSide.x) * 9.5f + std::abs(fwd.x) * 30, 0.2f,
                    std::abs(kerbSide.z) * 9.5f + std::abs(fwd.z) * 30}}};
  // The whole shelter, its glass end wall as well as its back, so the one who finds his way goes
  // round it, not through the glass. The ground's boxes lie along the world's axes, and one box
  // round a shelter on a slanting road would swallow the place he starts from: the footprint is
  // laid out in half-metre pieces instead.
  constexpr float kPiece = 0.5f;
  const Vec3 piece{kPiece * (std::abs(kerbSide.x) + std::abs(fwd.x)), 2.4f,
                   kPiece * (std::abs(kerbSide.z) + std::abs(fwd.z))};
  for (float a = -2.25f; a <= 2.3f; a += kPiece) {
    for (float l = -0.5f; l <= 0.55f; l += kPiece)
      ground.boxes.push_back({shelterAt + kerbSide * (0.25f + l) + fwd * a + Vec3{0, 1.2f, 0}, piece});
  }
  for (int w = 0; w < stop.waiting; ++w) {
    const bool finder = w == stop.waiting - 1 && stop.waiting > 1;
    // The path followers wait in front of the shelter; the last one behind it, on the lay-by's
    // paving (its far edge is 2.2 m behind the shelter), and finds his way.
    const Vec3 at = finder ? shelterAt + kerbSide * 1.6f
                           : stop.mark + kerbSide * 5.6f + fwd * (1.2f * static_cast<float>(w) - 1.0f);
    const std::string name = "Boarding" + std::to_string(w);
    if (finder) {
      // His walker keeps the way-finder's heights, which come in steps of its grid; the figure he
      // carries is stood on the drawn ground (moving the walker itself off its corners' heights
      // would keep it from ever reaching them).
      SceneObject& walker = group.CreateChild(name);
      walker.SetPosition(OnStopGround(at));
      wiring.walkers.push_back(&Figure(walker, "Figure", OnStopGround(at), static_cast<std::size_t>(w), pal));
      auto& agent = walker.AddComponent<engine::PathFindingWalker>();
      agent.ground = &ground;
      agent.speed = 1.3f;
      auto& script = walker.AddComponent<NavmeshAgentScript>();
      script.agent = &agent;
      script.target = &doorPoint;
      wiring.boarders.push_back(&walker);
    } else {
      // Their waypoints lie on the drawn ground, so standing each step on it keeps them on course.
      SceneObject& f = Figure(group, name, OnStopGround(at), static_cast<std::size_t>(w), pal);
      wiring.walkers.push_back(&f);
      auto& follower = f.AddComponent<engine::PathFollower>();
      follower.waypoints = {OnStopGround(kerb + fwd * (0.8f * static_cast<float>(w))), OnStopGround(door)};
      follower.speed = 1.2f;
      SceneObject* figure = &f;
      // At the door the figure steps in: it is on board.
      follower.onWalkEnd = [figure] { figure->SetActive(false); };
      f.AddComponent<MoveToBus>();
    }
  }

  // The stop camera: beside the road ahead of the stop, looking at the door.
  SceneObject& cam = group.CreateChild("StopCam");
  cam.SetTag("BusCam");
  const Vec3 eye = stop.mark + fwd * 16.0f + kerbSide * 11.0f + Vec3{0, 4.0f, 0};
  cam.SetPositionAndRotation(eye, Quat::LookRotation(door + Vec3{0, 1.2f, 0} - eye));
  auto& view = cam.AddComponent<engine::Camera>();
  view.depth = 2;
  view.SetEnabled(false);

  // The finish at the station: its volume, and the passengers who get off there.
  const auto& fin = level.finish;
  SceneObject& finish =
      Placed(group, "FinishPoint", fin.mark + Vec3{0, kVolumeHeight * 0.5f, 0}, fin.heading);
  finish.SetTag("FinishPoint");
  finish.AddComponent<engine::BoxCollider>(Vec3{kVolumeWidth, kVolumeHeight, kVolumeLength}, true);
  BayMarking(finish, pal);
  const Vec3 finFwd = Heading(fin.heading).Rotate(Vec3::Forward());
  const auto OnLand = [&land](Vec3 p) {
    p.y = Countryside::RoadsideNear(land, p).HeightAt(p);
    return p;
  };
  const Vec3 finRight = Heading(fin.heading).Rotate(Vec3::Right()) * -1.0f;
  for (int i = 0; i < fin.figures; ++i) {
    SceneObject& f =
        Figure(group, "FinishPassenger" + std::to_string(i),
               OnLand(fin.mark + finRight * 4.2f + finFwd * (3.6f - 1.3f * static_cast<float>(i))),
               static_cast<std::size_t>(i + 2), pal);
    f.SetActive(false);
    wiring.finishPassengers.push_back(&f);
  }

  looks.Build(group, "Looks");
  if (autoplay) {
    auto& driver = group.AddComponent<AutopilotDriver>();
    driver.path = level.path;
    driver.marks = {{stop.mark, stop.heading}, {fin.mark, fin.heading}};
    JourneyWiring* w = &wiring;
    driver.stopsTaken = [w] { return w->StopTaken() ? 1 : 0; };
    engine::Scene* s = &scene;
    driver.pressContinue = [s] {
      SceneObject* button = s->Find("DriveOnButton");
      if (button == nullptr || !button->ActiveInHierarchy()) return false;
      auto* b = button->GetComponent<engine::Button>();
      return b != nullptr && b->Click();
    };
  }
  return group;
}
