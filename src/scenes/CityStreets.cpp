#include "scenes/CityStreets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "scenes/CityPalette.h"

using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;

namespace {

constexpr float kHalfRoad = CityStreets::kRoadWidth * 0.5f;
// Kerbs and lamps stop this far from a junction's centre, leaving the corners open for turning.
constexpr float kJunctionClear = 16.0f;
// Parked cars stay this far from any stop or finish.
constexpr float kParkedCarClear = 30.0f;

float Line(int i) {
  return CityStreets::kFirstLine + CityStreets::kGrid * static_cast<float>(i);
}

// A drawn box; with solid, a static collider of the same size.
SceneObject& Box(SceneObject& parent, const std::string& name, const Vec3& centre, const Vec3& size,
                 const CityPalette::M& m, bool solid) {
  SceneObject& o = parent.CreateChild(name);
  o.SetPosition(centre);
  o.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, m);
  if (solid) o.AddComponent<engine::BoxCollider>(size);
  return o;
}

// A parked car this close to a lane's line would stand in the bus's way.
constexpr float kLaneClear = 3.2f;

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

bool OnAnyLane(const Vec3& p, const std::vector<std::vector<Vec3>>& lanes) {
  for (const auto& lane : lanes) {
    for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
      if (DistanceToSegment(p, lane[i], lane[i + 1]) < kLaneClear) return true;
    }
  }
  return false;
}

bool NearAny(const Vec3& p, const std::vector<Vec3>& points, float distance) {
  for (const Vec3& q : points) {
    if (std::hypot(p.x - q.x, p.z - q.z) < distance) return true;
  }
  return false;
}

void Ground(SceneObject& city, const CityPalette& pal) {
  // 120 m tiles: wheel rays lose precision on one huge box.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 7; ++j) {
      const Vec3 at{-60.0f + 120.0f * static_cast<float>(i), -0.5f, -60.0f + 120.0f * static_cast<float>(j)};
      Box(city, "GroundTile", at, {120, 1, 120}, pal.grass, true);
    }
  }
}

// One road between two junctions, along x (alongX) or along z, with its kerbs, sidewalks and edge
// lines.
void RoadSegment(SceneObject& roads, const Vec3& a, const Vec3& b, bool alongX, const CityPalette& pal) {
  const Vec3 mid = (a + b) * 0.5f;
  const float length = alongX ? std::fabs(b.x - a.x) : std::fabs(b.z - a.z);
  auto sized = [&](float across, float height, float along) {
    return alongX ? Vec3{along, height, across} : Vec3{across, height, along};
  };
  auto beside = [&](float lateral, float y) {
    return alongX ? Vec3{mid.x, y, mid.z + lateral} : Vec3{mid.x + lateral, y, mid.z};
  };
  Box(roads, "Road", beside(0, 0.01f),
      sized(CityStreets::kRoadWidth, 0.02f, length + CityStreets::kRoadWidth), pal.asphalt, false);
  const float open = length - 2.0f * kJunctionClear;
  for (float side : {-1.0f, 1.0f}) {
    Box(roads, "EdgeLine", beside(side * (kHalfRoad - 0.6f), 0.025f), sized(0.2f, 0.01f, open),
        pal.laneMarking, false);
    Box(roads, "Kerb", beside(side * (kHalfRoad + 0.15f), 0.075f), sized(0.3f, 0.15f, open), pal.kerb, true);
    Box(roads, "Sidewalk", beside(side * (kHalfRoad + 1.8f), 0.08f), sized(3.0f, 0.16f, open), pal.sidewalk,
        false);
  }
}

void Roads(SceneObject& city, const CityPalette& pal) {
  SceneObject& roads = city.CreateChild("Roads");
  for (int i = 0; i < CityStreets::kLinesX; ++i) {
    for (int j = 0; j + 1 < CityStreets::kLinesZ; ++j)
      RoadSegment(roads, {Line(i), 0, Line(j)}, {Line(i), 0, Line(j + 1)}, false, pal);
  }
  for (int j = 0; j < CityStreets::kLinesZ; ++j) {
    for (int i = 0; i + 1 < CityStreets::kLinesX; ++i)
      RoadSegment(roads, {Line(i), 0, Line(j)}, {Line(i + 1), 0, Line(j)}, true, pal);
  }
}

void Tree(SceneObject& parent, const Vec3& at, const CityPalette& pal) {
  SceneObject& tree = parent.CreateChild("Tree");
  tree.SetPosition(at);
  tree.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{0.5f, 3.0f, 0.5f}, pal.trunk,
                                   Vec3{0, 1.5f, 0});
  tree.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kSphere, Vec3{4.0f, 4.0f, 4.0f}, pal.leaves,
                                   Vec3{0, 4.2f, 0});
  tree.AddComponent<engine::BoxCollider>(Vec3{0.6f, 3.0f, 0.6f}, false, Vec3{0, 1.5f, 0});
}

// Four buildings of varied height, or a park with trees on every fifth block.
void Blocks(SceneObject& city, const CityPalette& pal) {
  SceneObject& blocks = city.CreateChild("Blocks");
  int n = 0;
  for (int i = 0; i + 1 < CityStreets::kLinesX; ++i) {
    for (int j = 0; j + 1 < CityStreets::kLinesZ; ++j, ++n) {
      const float cx = Line(i) + CityStreets::kGrid * 0.5f;
      const float cz = Line(j) + CityStreets::kGrid * 0.5f;
      if (n % 5 == 2) {
        SceneObject& park = blocks.CreateChild("Park");
        Box(park, "Lawn", {cx, 0.03f, cz}, {40, 0.04f, 40}, pal.grass, false);
        for (int t = 0; t < 9; ++t) {
          Tree(park,
               {cx - 14.0f + 14.0f * static_cast<float>(t % 3), 0,
                cz - 14.0f + 14.0f * static_cast<float>(t / 3)},
               pal);
        }
        continue;
      }
      for (int q = 0; q < 4; ++q) {
        const float h = 8.0f + static_cast<float>((n * 7 + q * 5) % 5) * 4.0f;
        const Vec3 at{cx + (q % 2 == 0 ? -10.5f : 10.5f), h * 0.5f, cz + (q / 2 == 0 ? -10.5f : 10.5f)};
        SceneObject& b =
            Box(blocks, "Building", at, {15, h, 15}, pal.walls[static_cast<std::size_t>(n + q) % 6], true);
        b.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{15.4f, 0.6f, 15.4f}, pal.roof,
                                      Vec3{0, h * 0.5f + 0.3f, 0});
        b.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, Vec3{15.1f, 1.4f, 13.0f}, pal.glass,
                                      Vec3{0, h * 0.5f - 2.5f, 0});
      }
    }
  }
}

// Lamps on the sidewalks and cars parked at the kerb, at the middle of the roads' open stretches.
void Furniture(SceneObject& city, const CityPalette& pal, const std::vector<Vec3>& keepClear,
               const std::vector<std::vector<Vec3>>& lanes) {
  SceneObject& street = city.CreateChild("StreetFurniture");
  int cars = 0;
  int k = 0;
  for (int i = 0; i < CityStreets::kLinesX; ++i) {
    for (int j = 0; j + 1 < CityStreets::kLinesZ; ++j, ++k) {
      for (bool alongX : {false, true}) {
        if (alongX && i + 1 >= CityStreets::kLinesX) continue;
        const Vec3 mid = alongX ? Vec3{Line(i) + 30.0f, 0, Line(j)} : Vec3{Line(i), 0, Line(j) + 30.0f};
        const float side = (k % 2 == 0) ? 1.0f : -1.0f;
        auto at = [&](float lateral, float along) {
          return alongX ? Vec3{mid.x + along, 0, mid.z + lateral} : Vec3{mid.x + lateral, 0, mid.z + along};
        };
        for (float along : {-12.0f, 12.0f}) {
          const Vec3 p = at(side * (kHalfRoad + 2.6f), along);
          if (NearAny(p, keepClear, 14.0f)) continue;
          SceneObject& lamp =
              Box(street, "LampPost", p + Vec3{0, 2.5f, 0}, {0.25f, 5.0f, 0.25f}, pal.metal, true);
          lamp.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kSphere, Vec3{0.6f, 0.6f, 0.6f}, pal.lamp,
                                           Vec3{0, 2.6f, 0});
        }
        const Vec3 carAt = at(-side * (kHalfRoad - 2.0f), (k % 3 == 0) ? -6.0f : 6.0f);
        if (k % 2 != 0 || cars >= 16 || NearAny(carAt, keepClear, kParkedCarClear) || OnAnyLane(carAt, lanes))
          continue;
        const Vec3 size = alongX ? Vec3{4.4f, 1.5f, 1.9f} : Vec3{1.9f, 1.5f, 4.4f};
        SceneObject& car = Box(street, "ParkedCar", carAt + Vec3{0, 0.75f, 0}, size,
                               pal.cars[static_cast<std::size_t>(cars) % pal.cars.size()], true);
        car.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size * 0.6f + Vec3{0, 0.3f, 0}, pal.glass,
                                        Vec3{0, 0.9f, 0});
        ++cars;
      }
    }
  }
}

}  // namespace

engine::SceneObject& CityStreets::Build(engine::Scene& scene, const CityPalette& palette,
                                        const std::vector<engine::Vec3>& keepClear,
                                        const std::vector<std::vector<engine::Vec3>>& lanes) {
  SceneObject& city = scene.CreateObject("City");
  Ground(city, palette);
  Roads(city, palette);
  Blocks(city, palette);
  Furniture(city, palette, keepClear, lanes);
  return city;
}
