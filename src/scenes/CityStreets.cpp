#include "scenes/CityStreets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshKit.h"
#include "engine/render/ShapeRenderer.h"
#include "game/route/RoadNetwork.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/StaticBatch.h"

using engine::Color;
using engine::MeshKit;
using engine::SceneObject;
using engine::Vec3;
using Building = CityProps::Building;

namespace {

constexpr float kHalfRoad = CityStreets::kRoadWidth * 0.5f;
// Kerbs and lamps stop this far from a junction's centre, leaving the corners open for turning.
constexpr float kJunctionClear = 16.0f;
// Parked cars stay this far from any stop or finish.
constexpr float kParkedCarClear = 30.0f;
// Heights of the drawn surfaces over the ground (metres): each above the one below it, so none
// fights another for the same pixels.
constexpr float kPlazaY = 0.015f;
constexpr float kAsphaltY = 0.02f;
constexpr float kMarkingY = 0.03f;
// The sidewalk's outer edge from a road's centre line, beyond the kerb and 3 m of paving.
constexpr float kSidewalkOuter = 3.3f;

const Color kMarking = Color::White();
const Color kKerbStone = Color::Rgb(190, 188, 182);

float Line(int i) {
  return CityStreets::kFirstLine + CityStreets::kGrid * static_cast<float>(i);
}

// A static collider (drawn by the batch, not by itself).
SceneObject& Solid(SceneObject& parent, const std::string& name, const Vec3& centre, const Vec3& size) {
  SceneObject& o = parent.CreateChild(name);
  o.SetPosition(centre);
  o.AddComponent<engine::BoxCollider>(size);
  return o;
}

// A parked car this close to a lane's line would stand in the bus's way.
constexpr float kLaneClear = 3.2f;

bool OnAnyLane(const Vec3& p, const std::vector<std::vector<Vec3>>& lanes) {
  for (const auto& lane : lanes) {
    for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
      if (Vec3::GroundDistanceToSegment(p, lane[i], lane[i + 1]) < kLaneClear) return true;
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

// A flat rectangle at height y, facing up (see CityProps::FlatRect).
void Flat(MeshKit& k, float x0, float z0, float x1, float z1, float y, const Color& c, float tile = 0.0f) {
  CityProps::FlatRect(k, x0, z0, x1, z1, y, c, tile);
}

// The ground the bus can reach: 120 m tiles from (kGroundX0, kGroundZ0), kTilesX by kTilesZ.
constexpr float kGroundTile = 120.0f;
constexpr float kGroundX0 = -120.0f, kGroundZ0 = -120.0f;
constexpr int kTilesX = 3, kTilesZ = 7;

// Beyond the ground the bus can reach, lawn runs on past the end of the haze (300 m at most) from
// every road, so the city's edge is open country fading into the haze, never a line where the grass
// stops and the sky shows below the horizon. One mesh of eight pieces round a hole (their corners
// meet, so no seam opens between them); it lies a little lower and reaches 3 m under the edge
// tiles, so the seam there can neither crack nor fight for pixels. Sizes are whole tiles of the
// grass texture (6 m), which runs on unbroken from piece to piece.
void FarLawn(SceneObject& city, const CityPalette& pal) {
  constexpr float kReach = 417.0f, kUnder = 3.0f, kTile = 6.0f;
  const float gx1 = kGroundX0 + kGroundTile * kTilesX, gz1 = kGroundZ0 + kGroundTile * kTilesZ;
  const float xs[4] = {kGroundX0 - kReach, kGroundX0 + kUnder, gx1 - kUnder, gx1 + kReach};
  const float zs[4] = {kGroundZ0 - kReach, kGroundZ0 + kUnder, gz1 - kUnder, gz1 + kReach};
  auto mesh = std::make_shared<engine::Mesh>();
  MeshKit k(*mesh);
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      if (a == 1 && b == 1) continue;
      Flat(k, xs[a], zs[b], xs[a + 1], zs[b + 1], -0.02f, Color::White(), kTile);
    }
  }
  SceneObject& lawn = city.CreateChild("FarLawn");
  auto& shape = lawn.AddComponent<engine::ShapeRenderer>(std::move(mesh), pal.lawn);
  shape.castsShadow = false;
  shape.staticGeometry = true;
}

void Ground(SceneObject& city, StaticBatch& batch, const CityPalette& pal) {
  // 120 m tiles: wheel rays lose precision on one huge box.
  for (int i = 0; i < kTilesX; ++i) {
    for (int j = 0; j < kTilesZ; ++j) {
      const Vec3 at{kGroundX0 + kGroundTile * (static_cast<float>(i) + 0.5f), -0.5f,
                    kGroundZ0 + kGroundTile * (static_cast<float>(j) + 0.5f)};
      Solid(city, "GroundTile", at, {120, 1, 120});
      // Drawn in 60 m pieces, so each piece joins the cell it lies in. Inside the street grid the
      // asphalt, plazas and parks cover the ground: grass there would only be shaded and hidden.
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
          const float x0 = at.x - 60.0f + 60.0f * static_cast<float>(a);
          const float z0 = at.z - 60.0f + 60.0f * static_cast<float>(b);
          if (x0 >= Line(0) && x0 + 60.0f <= Line(CityStreets::kLinesX - 1) && z0 >= Line(0) &&
              z0 + 60.0f <= Line(CityStreets::kLinesZ - 1))
            continue;
          Flat(batch.Kit(pal.lawn, {x0 + 30.0f, 0, z0 + 30.0f}), x0, z0, x0 + 60.0f, z0 + 60.0f, 0.0f,
               Color::White(), 6.0f);
        }
      }
    }
  }
}

// Zebra stripes across a road, centred at distance `at` along it from point p.
void Crossing(StaticBatch& batch, const CityPalette& pal, const Vec3& p, bool alongX, float at) {
  MeshKit& k = batch.Kit(pal.laneMarking, p);
  for (float s = -kHalfRoad + 0.9f; s < kHalfRoad - 0.5f; s += 1.2f) {
    if (alongX) {
      Flat(k, p.x + at - 1.5f, p.z + s, p.x + at + 1.5f, p.z + s + 0.6f, kMarkingY, kMarking);
    } else {
      Flat(k, p.x + s, p.z + at - 1.5f, p.x + s + 0.6f, p.z + at + 1.5f, kMarkingY, kMarking);
    }
  }
}

// One road between two junctions, along x (alongX) or along z: asphalt, the dashed centre line,
// edge lines, crossings at both ends, kerbs and paved sidewalks.
void RoadSegment(SceneObject& roads, StaticBatch& batch, const CityPalette& pal, const Vec3& a, const Vec3& b,
                 bool alongX) {
  const Vec3 mid = (a + b) * 0.5f;
  const float length = alongX ? std::fabs(b.x - a.x) : std::fabs(b.z - a.z);
  auto sized = [&](float across, float height, float along) {
    return alongX ? Vec3{along, height, across} : Vec3{across, height, along};
  };
  auto beside = [&](float lateral, float y, float along = 0.0f) {
    return alongX ? Vec3{mid.x + along, y, mid.z + lateral} : Vec3{mid.x + lateral, y, mid.z + along};
  };
  // Strips along the road: lateral l0..l1, along s0..s1 from the middle.
  auto strip = [&](MeshKit& k, float l0, float l1, float s0, float s1, float y, const Color& c, float tile) {
    if (alongX) {
      Flat(k, mid.x + s0, mid.z + l0, mid.x + s1, mid.z + l1, y, c, tile);
    } else {
      Flat(k, mid.x + l0, mid.z + s0, mid.x + l1, mid.z + s1, y, c, tile);
    }
  };
  // Roads along z run through the junctions; those along x stop at their edges, so no two
  // surfaces overlap.
  const float half = alongX ? length * 0.5f - kHalfRoad : length * 0.5f + kHalfRoad;
  strip(batch.Kit(pal.asphaltTexture, mid), -kHalfRoad, kHalfRoad, -half, half, kAsphaltY, Color::White(),
        6.0f);

  const float open = length * 0.5f - kJunctionClear;
  MeshKit& lines = batch.Kit(pal.laneMarking, mid);
  for (float s = -open + 1.0f; s + 3.0f < open; s += 6.0f)
    strip(lines, -0.08f, 0.08f, s, s + 3.0f, kMarkingY, kMarking, 0);
  for (float side : {-1.0f, 1.0f}) {
    const float l = side * (kHalfRoad - 0.6f);
    strip(lines, l - 0.1f, l + 0.1f, -open, open, kMarkingY, kMarking, 0);
  }
  for (float end : {-1.0f, 1.0f}) Crossing(batch, pal, mid, alongX, end * (length * 0.5f - kHalfRoad - 2.5f));

  MeshKit& stone = batch.Kit(pal.plain, mid);
  MeshKit& paving = batch.Kit(pal.paving, mid);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 kerbAt = beside(side * (kHalfRoad + 0.15f), 0.075f);
    Solid(roads, "Kerb", kerbAt, sized(0.3f, 0.15f, open * 2.0f));
    stone.Place({0, 0, 0});
    stone.Box(kerbAt + Vec3{0, 0.01f, 0}, sized(0.3f, 0.17f, open * 2.0f), kKerbStone, 0,
              MeshKit::kAllFaces & ~MeshKit::kBottom);
    const float l0 = side < 0 ? -kHalfRoad - kSidewalkOuter : kHalfRoad + 0.3f;
    strip(paving, l0, l0 + 3.0f, -open, open, CityStreets::kSidewalkHeight, Color::White(), 2.0f);
    // The sidewalk's outer edge, down to the plaza.
    paving.Place({0, 0, 0});
    paving.Box(beside(side * (kHalfRoad + kSidewalkOuter), CityStreets::kSidewalkHeight * 0.5f),
               sized(0.02f, CityStreets::kSidewalkHeight, open * 2.0f), Color::Rgb(200, 198, 190), 0,
               MeshKit::kSides);
  }
}

void Roads(SceneObject& city, StaticBatch& batch, const CityPalette& pal) {
  SceneObject& roads = city.CreateChild("Roads");
  for (int i = 0; i < CityStreets::kLinesX; ++i) {
    for (int j = 0; j + 1 < CityStreets::kLinesZ; ++j)
      RoadSegment(roads, batch, pal, {Line(i), 0, Line(j)}, {Line(i), 0, Line(j + 1)}, false);
  }
  for (int j = 0; j < CityStreets::kLinesZ; ++j) {
    for (int i = 0; i + 1 < CityStreets::kLinesX; ++i)
      RoadSegment(roads, batch, pal, {Line(i), 0, Line(j)}, {Line(i + 1), 0, Line(j)}, true);
  }
}

void Tree(SceneObject& parent, StaticBatch& batch, const CityPalette& pal, const Vec3& at, int variant) {
  Solid(parent, "Tree", at + Vec3{0, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
  CityProps::AddTree(batch, pal, at, variant);
}

// The kinds and paints of the four buildings of a block, varied from block to block.
struct Plot {
  Building kind;
  Vec3 size;
};
Plot PlotFor(int n, int q) {
  const int pick = (n * 7 + q * 5) % 9;
  const float floors = static_cast<float>(3 + (n * 3 + q) % 4);
  switch (pick) {
    case 0:
    case 5:
      return {Building::kShops, {15, 4.0f + 3.0f * (floors - 1.0f), 15}};
    case 1:
      return {Building::kHouse, {12, 6, 11}};
    case 2:
      return {Building::kOffice, {15, 3.0f * (floors + 4.0f), 15}};
    case 3:
    case 7:
      return {Building::kShops, {15, 4.0f + 3.0f * floors, 14}};
    default:
      return {Building::kFlats, {15, 3.0f * floors, 15}};
  }
}

// Four buildings of varied kind and height, or a park with trees, paths and benches on every fifth
// block; the ground between is paved.
void Blocks(SceneObject& city, StaticBatch& batch, const CityPalette& pal) {
  SceneObject& blocks = city.CreateChild("Blocks");
  const Color paths = Color::Rgb(215, 200, 170);
  int n = 0;
  for (int i = 0; i + 1 < CityStreets::kLinesX; ++i) {
    for (int j = 0; j + 1 < CityStreets::kLinesZ; ++j, ++n) {
      const float cx = Line(i) + CityStreets::kGrid * 0.5f;
      const float cz = Line(j) + CityStreets::kGrid * 0.5f;
      const Vec3 centre{cx, 0, cz};
      const float e = CityStreets::kGrid * 0.5f - kHalfRoad;
      if (n % 5 == 2) {
        SceneObject& park = blocks.CreateChild("Park");
        Flat(batch.Kit(pal.lawn, centre), cx - e, cz - e, cx + e, cz + e, kPlazaY, Color::Rgb(235, 255, 225),
             6.0f);
        MeshKit& walk = batch.Kit(pal.paving, centre);
        Flat(walk, cx - 1.2f, cz - e, cx + 1.2f, cz + e, kPlazaY + 0.005f, paths, 2.0f);
        Flat(walk, cx - e, cz - 1.2f, cx + e, cz + 1.2f, kPlazaY + 0.006f, paths, 2.0f);
        for (int t = 0; t < 9; ++t) {
          if (t == 4) continue;  // the middle, where the paths cross
          Tree(park, batch, pal,
               {cx - 14.0f + 14.0f * static_cast<float>(t % 3), 0,
                cz - 14.0f + 14.0f * static_cast<float>(t / 3)},
               t + n);
        }
        for (float s : {-1.0f, 1.0f}) {
          CityProps::AddBench(batch, pal, {cx + s * 2.2f, 0, cz + 7.0f}, s < 0 ? 90.0f : 270.0f);
          CityProps::AddBench(batch, pal, {cx + 7.0f, 0, cz + s * 2.2f}, s < 0 ? 0.0f : 180.0f);
        }
        continue;
      }
      Flat(batch.Kit(pal.paving, centre), cx - e, cz - e, cx + e, cz + e, kPlazaY, Color::Rgb(225, 222, 215),
           2.0f);
      for (int q = 0; q < 4; ++q) {
        const float sx = q % 2 == 0 ? -1.0f : 1.0f, sz = q / 2 == 0 ? -1.0f : 1.0f;
        const Plot plot = PlotFor(n, q);
        const Vec3 foot{cx + sx * 10.5f, 0, cz + sz * 10.5f};
        // Fronts face the street outside the block, on alternate sides from block to block.
        const bool facesZ = (n + q) % 2 == 0;
        const float heading = facesZ ? (sz > 0 ? 0.0f : 180.0f) : (sx > 0 ? 90.0f : 270.0f);
        const Vec3 size = facesZ ? plot.size : Vec3{plot.size.z, plot.size.y, plot.size.x};
        Solid(blocks, "Building", foot + Vec3{0, size.y * 0.5f, 0}, size)
            .GetComponent<engine::BoxCollider>()
            ->SetBlocksViews(true);
        CityProps::AddBuilding(batch, pal, plot.kind, foot, plot.size, heading,
                               pal.walls[static_cast<std::size_t>(n + q) % pal.walls.size()]->color,
                               pal.cars[static_cast<std::size_t>(n * 3 + q) % pal.cars.size()]->color);
      }
    }
  }
}

// Lamps and trees on the sidewalks, and cars parked at the kerb, along the roads' open stretches.
void Furniture(SceneObject& city, StaticBatch& batch, const CityPalette& pal,
               const std::vector<Vec3>& keepClear, const std::vector<std::vector<Vec3>>& lanes) {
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
        // The sidewalks run along the open stretch; nearer the junctions things stand on the plaza.
        auto ground = [](float along) {
          const bool sidewalk = std::fabs(along) <= CityStreets::kGrid * 0.5f - kJunctionClear;
          return Vec3{0, sidewalk ? CityStreets::kSidewalkHeight : 0.0f, 0};
        };
        // The heading that looks from a sidewalk on side s toward the road.
        auto towardRoad = [&](float s) {
          return alongX ? (s > 0 ? 180.0f : 0.0f) : (s > 0 ? 270.0f : 90.0f);
        };
        for (float along : {-12.0f, 12.0f}) {
          const Vec3 p = at(side * (kHalfRoad + 2.6f), along) + ground(along);
          if (NearAny(p, keepClear, 14.0f)) continue;
          Solid(street, "LampPost", p + Vec3{0, 2.5f, 0}, {0.25f, 5.0f, 0.25f});
          CityProps::AddLamp(batch, pal, p, towardRoad(side));
        }
        const float treeAlong[] = {0.0f, -20.0f, 20.0f};
        const float treeSide[] = {side, -side, -side};
        for (int t = 0; t < 3; ++t) {
          const Vec3 p = at(treeSide[t] * (kHalfRoad + 2.4f), treeAlong[t]) + ground(treeAlong[t]);
          if (NearAny(p, keepClear, 14.0f)) continue;
          Tree(street, batch, pal, p, k + t);
        }
        const Vec3 carAt = at(-side * (kHalfRoad - 2.0f), (k % 3 == 0) ? -6.0f : 6.0f);
        if (k % 2 != 0 || cars >= 16 || NearAny(carAt, keepClear, kParkedCarClear) || OnAnyLane(carAt, lanes))
          continue;
        const Vec3 size = alongX ? Vec3{4.4f, 1.5f, 1.9f} : Vec3{1.9f, 1.5f, 4.4f};
        Solid(street, "ParkedCar", carAt + Vec3{0, 0.75f, 0}, size);
        const float heading = (alongX ? 90.0f : 0.0f) + (cars % 3 == 1 ? 180.0f : 0.0f);
        CityProps::AddCar(batch, pal, carAt, heading,
                          pal.cars[static_cast<std::size_t>(cars) % pal.cars.size()]->color);
        ++cars;
      }
    }
  }
}

// The grid's centre lines, for putting a bus back on the road.
void RoadPoints(SceneObject& city) {
  auto& roads = city.AddComponent<RoadNetwork>();
  const float lastX = Line(CityStreets::kLinesX - 1);
  const float lastZ = Line(CityStreets::kLinesZ - 1);
  for (int i = 0; i < CityStreets::kLinesX; ++i)
    roads.segments.push_back({Vec3{Line(i), 0, Line(0)}, Vec3{Line(i), 0, lastZ}, kHalfRoad});
  for (int j = 0; j < CityStreets::kLinesZ; ++j)
    roads.segments.push_back({Vec3{Line(0), 0, Line(j)}, Vec3{lastX, 0, Line(j)}, kHalfRoad});
}

}  // namespace

float CityStreets::GroundHeightAt(float x, float z) {
  // Across the nearest road of each direction from its centre line, and along its segment from
  // the segment's middle.
  auto nearest = [](float v, int lines) {
    const int k = static_cast<int>(std::round((v - kFirstLine) / kGrid));
    return Line(std::clamp(k, 0, lines - 1));
  };
  auto fromMiddle = [](float v, int lines) {
    const int j = static_cast<int>(std::floor((v - kFirstLine) / kGrid));
    return std::fabs(v - (Line(std::clamp(j, 0, lines - 2)) + kGrid * 0.5f));
  };
  const float acrossX = std::fabs(x - nearest(x, kLinesX)), alongX = fromMiddle(z, kLinesZ);
  const float acrossZ = std::fabs(z - nearest(z, kLinesZ)), alongZ = fromMiddle(x, kLinesX);
  if (acrossX < kHalfRoad || acrossZ < kHalfRoad) return kAsphaltY;
  const float open = kGrid * 0.5f - kJunctionClear;
  auto sidewalk = [open](float across, float along) {
    return across <= kHalfRoad + kSidewalkOuter && along <= open;
  };
  return sidewalk(acrossX, alongX) || sidewalk(acrossZ, alongZ) ? kSidewalkHeight : kPlazaY;
}

engine::SceneObject& CityStreets::Build(engine::Scene& scene, const CityPalette& palette,
                                        const std::vector<engine::Vec3>& keepClear,
                                        const std::vector<std::vector<engine::Vec3>>& lanes) {
  SceneObject& city = scene.CreateObject("City");
  // Cells of two blocks a side: about eight in view, so the city draws in about eight calls per
  // material (60 m cells drew 230 calls a frame, 120 m ones 140, for a fifth more triangles).
  StaticBatch batch(120.0f, 70.0f);
  batch.SetOptions(palette.lawn, {.castsShadow = false});
  batch.SetOptions(palette.paving, {.castsShadow = false});
  batch.SetOptions(palette.asphaltTexture, {.castsShadow = false});
  batch.SetOptions(palette.laneMarking, {.castsShadow = false});
  batch.SetOptions(palette.contact, {.castsShadow = false, .contactShadow = true});
  Ground(city, batch, palette);
  FarLawn(city, palette);
  Roads(city, batch, palette);
  Blocks(city, batch, palette);
  Furniture(city, batch, palette, keepClear, lanes);
  batch.Build(city, "Looks");
  RoadPoints(city);
  return city;
}
