#include "scenes/CityLevelGroup.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/hazards/BarrierScript.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusSpwanPoint.h"
#include "game/route/PickPassengers.h"
#include "game/route/RoutePath.h"
#include "game/route/WithInCity.h"
#include "scenes/ChevronShape.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/CityStreets.h"
#include "scenes/PassengerFigure.h"
#include "scenes/StaticBatch.h"

using engine::Quat;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;
using Level = WithinCityLevelData::Level;
using Stop = WithinCityLevelData::Stop;

namespace {

constexpr float kMarkerPitch = 8.0f;

Quat Heading(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up());
}
float Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

SceneObject& Placed(SceneObject& parent, const std::string& name, const Vec3& at, float heading) {
  SceneObject& o = parent.CreateChild(name);
  o.SetPositionAndRotation(at, Heading(heading));
  return o;
}

// Flat chevrons on the road every few metres from distance a to b along the level's path. They show
// the way ahead, so the mirror, which shows the street behind, leaves them out.
SceneObject& RouteMarkers(SceneObject& group, const std::string& name, const RoutePath& path, float a,
                          float b, const CityPalette& pal) {
  SceneObject& route = group.CreateChild(name);
  for (float s = a + kMarkerPitch * 0.5f; s < b - 2.0f; s += kMarkerPitch) {
    const Vec3 p = path.PointAt(s);
    const Vec3 ahead = path.PointAt(s + 1.0f) - p;
    SceneObject& m = route.CreateChild("Marker");
    m.SetPositionAndRotation(p + Vec3{0, 0.04f, 0}, Quat::LookRotation({ahead.x, 0, ahead.z}));
    ChevronShape::Add(m, pal.routeArrow, Vec3{0.4f, 0.02f, 1.5f}, 0.5f, false, /*mainViewOnly=*/true);
  }
  return route;
}

SceneObject& Bay(SceneObject& group, const std::string& name, const std::string& tag, const Vec3& at,
                 float heading, float toMark, float triggerWidth, const CityPalette::M& paint,
                 const CityPalette::M* fill = nullptr) {
  SceneObject& bay = Placed(group, name, at + Vec3{0, 0.3f, 0}, heading);
  bay.SetTag(tag);
  bay.AddComponent<engine::BoxCollider>(Vec3{triggerWidth, 0.6f, 1.0f}, true);
  // The marking is drawn around the halt point the bay serves, the bay's trigger at its far end.
  for (float side : {-1.0f, 1.0f}) {
    bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.15f, 0.02f, 14.0f}, paint,
                                    Vec3{side * 1.6f, -0.28f, toMark});
  }
  // The right bay is painted over as well, so the part beside the bus shows from the chase camera.
  if (fill != nullptr) {
    bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{3.05f, 0.011f, 13.9f}, *fill,
                                    Vec3{0, -0.2795f, toMark});
  }
  // Cross lines at both ends: the bay's back, and the line the bus's front should not pass.
  for (float end : {-7.0f, 7.0f}) {
    bay.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{3.3f, 0.02f, end > 0 ? 0.4f : 0.15f},
                                    paint, Vec3{0, -0.28f, toMark + end});
  }
  return bay;
}

// The shelter's collider on an object of its own; its look joins the level's batch.
void Shelter(SceneObject& group, StaticBatch& looks, const Vec3& at, float heading, float kerbSide,
             const CityPalette& pal) {
  SceneObject& s = Placed(group, "BusShelter", at, heading);
  s.AddComponent<engine::BoxCollider>(Vec3{1.8f, 2.7f, 5.0f}, false, Vec3{0, 1.35f, 0});
  CityProps::AddShelter(looks, pal, at, heading + (kerbSide > 0 ? -90.0f : 90.0f));
}

// The stop's beacon: a green disc and ball on a mast at the back of the pavement, seen over the
// traffic from far off. It stands beside the road, not over the lane, where the chase camera
// behind a bus pulling away would pass through it.
SceneObject& Sign(SceneObject& group, const std::string& name, const Vec3& at, const CityPalette& pal,
                  float height) {
  SceneObject& sign = group.CreateChild(name);
  sign.SetPosition(at);
  sign.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{0.14f, height, 0.14f}, pal.metal,
                                   Vec3{0, height * 0.5f, 0});
  sign.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{1.2f, 0.3f, 1.2f}, pal.station,
                                   Vec3{0, height, 0});
  sign.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kSphere, Vec3{0.8f, 0.8f, 0.8f}, pal.station,
                                   Vec3{0, height + 1.2f, 0})
      .castsShadow = false;
  return sign;
}

SceneObject& Figure(SceneObject& parent, const std::string& name, const Vec3& at, int n,
                    const CityPalette& pal) {
  SceneObject& f = parent.CreateChild(name);
  f.SetPosition(at);
  PassengerFigure::Dress(f, pal.clothes[static_cast<std::size_t>(n) % pal.clothes.size()], pal.skin);
  return f;
}

// Striped road-works barriers on their feet, trigger volumes under the obstacle rule: the first
// touch is forgiven, the second fails the level. Each faces along the road the path runs nearest.
void RoadWorks(SceneObject& group, const std::vector<Vec3>& spots) {
  static const auto white = engine::Material::Make("RoadWorksWhite", engine::Color::Rgb(245, 245, 245));
  static const auto stripe = engine::Material::Make("RoadWorksStripe", engine::Color::Rgb(220, 40, 40));
  static const auto warning = [] {
    auto m = engine::Material::Make("RoadWorksWarning", engine::Color::Rgb(235, 30, 30));
    m->unlit = true;
    return m;
  }();
  for (std::size_t i = 0; i < spots.size(); ++i) {
    SceneObject& b = group.CreateChild("RoadWorks" + std::to_string(i + 1));
    b.SetPosition(spots[i] + Vec3{0, 0.55f, 0});
    b.AddComponent<engine::BoxCollider>(Vec3{2.2f, 1.1f, 0.5f}, true);
    for (int k = 0; k < 5; ++k) {
      b.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.44f, 0.45f, 0.08f},
                                    k % 2 == 0 ? stripe : white,
                                    Vec3{(static_cast<float>(k) - 2.0f) * 0.44f, 0.25f, 0});
    }
    for (float side : {-1.0f, 1.0f})
      b.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.1f, 1.1f, 0.5f}, white,
                                    Vec3{side * 1.0f, 0, 0});
    auto& barrier = b.AddComponent<BarrierScript>();
    barrier.red = warning;
    barrier.failReason = "You hit the road works twice";
  }
}

}  // namespace

engine::SceneObject& CityLevelGroup::Build(engine::Scene& scene, const CityPalette& pal, const Level& level,
                                           bool autoplay) {
  const std::string n = std::to_string(level.number);
  SceneObject& group = scene.CreateObject("Level" + n);
  auto& config = group.AddComponent<WithInCity>();
  config.Timer = level.Timer;
  config.busStopsInLevel = level.busStopsInLevel;
  config.speed = level.walkingSpeed;
  config.drivePath = level.path;
  Passengers& route = config.passengers;

  Placed(group, "SpawnPoint", level.spawn, level.spawnHeading).AddComponent<BusSpwanPoint>();

  const RoutePath path(level.path);
  StaticBatch looks;
  looks.SetOptions(pal.contact, {.castsShadow = false, .contactShadow = true});
  float previous = 0.0f;
  for (std::size_t k = 0; k < level.stops.size(); ++k) {
    const Stop& stop = level.stops[k];
    const std::string tag = std::to_string(k + 1);
    const Vec3 fwd = Heading(stop.heading).Rotate(Vec3::Forward());
    const Vec3 right = Heading(stop.heading).Rotate(Vec3::Right());
    const float rightLateral = Dot(stop.rightBay - stop.mark, right);
    const float wrongLateral = Dot(stop.wrongBay - stop.mark, right);
    const float width = std::fabs(wrongLateral - rightLateral) + kBayWidth + 0.4f;
    SceneObject& volume =
        Placed(group, stop.name,
               stop.mark + right * ((rightLateral + wrongLateral) * 0.5f) + Vec3{0, kStopHeight * 0.5f, 0},
               stop.heading);
    volume.SetTag("PassengerStop");
    volume.AddComponent<engine::BoxCollider>(Vec3{width, kStopHeight, kStopLength}, true);
    Bay(group, "RightBay" + tag, "RightParking", stop.rightBay, stop.heading,
        Dot(stop.mark - stop.rightBay, fwd), kRightBayTrigger, pal.rightBay, &pal.rightBayFill);
    Bay(group, "WrongBay" + tag, "WrongParking", stop.wrongBay, stop.heading,
        Dot(stop.mark - stop.wrongBay, fwd), kWrongBayTrigger, pal.wrongBay);

    // The kerb side is where the passengers leaving the bus walk to; the shelter and the waiting
    // figures stand on the pavement beside the right bay.
    const float kerbSide = Dot(stop.dropTarget - stop.mark, right) < 0.0f ? -1.0f : 1.0f;
    const Vec3 pavement = stop.mark + right * (rightLateral + kerbSide * kShelterFromBay) +
                          Vec3{0, CityStreets::kSidewalkHeight, 0};
    Shelter(group, looks, pavement, stop.heading, kerbSide, pal);
    // Behind the shelter's near end, at the back of the pavement: clear of the people's walks and
    // of the stop camera's view of the door, which looks back from ahead of the bus.
    Vec3 beacon = pavement + right * (kerbSide * 0.5f) - fwd * 4.0f;
    beacon.y = CityStreets::GroundHeightAt(beacon.x, beacon.z);
    SceneObject& station = Sign(group, stop.station, beacon, pal, 5.0f);
    station.SetActive(k == 0);
    const float along = path.Project(stop.mark).along;
    SceneObject& leg = RouteMarkers(group, stop.route, path, previous, along, pal);
    leg.SetActive(k == 0);
    previous = along;

    PassengerDetails details;
    details.noOfPassengerAtStop = stop.boarding;
    details.cashMoney = stop.cash;
    details.noOfPassengerAtFrontDoor = stop.frontDoor;
    details.route = &leg;
    std::vector<SceneObject*> doors;
    for (std::size_t b = 0; b < stop.busTargets.size(); ++b)
      doors.push_back(&Placed(group, "DoorPoint" + tag + "_" + std::to_string(b), stop.busTargets[b], 0));
    for (int w = 0; w < stop.waiting; ++w) {
      SceneObject& figure =
          Figure(group, "Waiting" + tag + "_" + std::to_string(w),
                 pavement - right * (kerbSide * 1.0f) + fwd * (1.2f * static_cast<float>(w) - 1.5f),
                 w + static_cast<int>(k), pal);
      auto& walker = figure.AddComponent<PickPassengers>();
      walker.target = doors;
      walker.speed = level.walkingSpeed;
      walker.ground.heightAt = &CityStreets::GroundHeightAt;
      walker.SetEnabled(false);
      details.busStopPassengers.push_back(&figure);
    }
    route.passengers.push_back(std::move(details));
    route.busStations.push_back(&station);
    route.busStops.push_back(&volume);
    // Those leaving walk up onto the sidewalk, not through it.
    route.busStopTargets.push_back(
        &Placed(group, "DropTarget" + tag, stop.dropTarget + Vec3{0, CityStreets::kSidewalkHeight, 0}, 0));
  }

  const auto& fin = level.finish;
  const Vec3 finRight = Heading(fin.heading).Rotate(Vec3::Right());
  // The terminal: an arch over the road, drawn only, so it is never a crash. The finish volume is
  // part of it, so the finish is live only once the arch is shown after the last stop.
  SceneObject& terminal = Placed(group, fin.station, fin.position, fin.heading);
  SceneObject& finish = Placed(terminal, "Finish", fin.mark + Vec3{0, kStopHeight * 0.5f, 0}, fin.heading);
  finish.SetTag("Finish");
  finish.AddComponent<engine::BoxCollider>(Vec3{8.0f, kStopHeight, kStopLength}, true);
  for (float side : {-1.0f, 1.0f}) {
    terminal.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{0.6f, 6.0f, 0.6f}, pal.finish,
                                         Vec3{side * 6.5f, 3.0f, 0});
  }
  terminal.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{13.6f, 1.2f, 0.6f}, pal.finish,
                                       Vec3{0, 6.4f, 0});
  terminal.SetActive(false);
  SceneObject& finishRoute =
      RouteMarkers(group, fin.route, path, previous, path.Project(fin.mark).along, pal);
  finishRoute.SetActive(false);
  route.finishStop = &terminal;
  route.finishRoute = &finishRoute;
  for (int i = 0; i < fin.figures; ++i) {
    const Vec3 at = fin.position + finRight * -9.0f + Vec3{0, CityStreets::kSidewalkHeight, 0} +
                    Heading(fin.heading).Rotate(Vec3::Forward()) * (1.5f * static_cast<float>(i) - 1.5f);
    SceneObject& f = Figure(group, "FinishFigure" + std::to_string(i), at, i + 2, pal);
    f.SetActive(false);
    route.finishPassengers.push_back(&f);
  }

  looks.Build(group, "StopLooks");
  RoadWorks(group, level.roadWorks);
  if (autoplay) {
    auto& driver = group.AddComponent<AutopilotDriver>();
    driver.path = level.path;
    for (const Stop& s : level.stops) driver.marks.push_back({s.mark, s.heading});
    driver.marks.push_back({fin.mark, fin.heading});
  }
  return group;
}
