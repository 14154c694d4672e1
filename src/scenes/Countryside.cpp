#include "scenes/Countryside.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "scenes/CityPalette.h"

using engine::Quat;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;
using Data = CityToCityLevelData;

namespace {

constexpr float kTile = 200.0f;
constexpr float kRailHeight = 0.8f;
// Guard rails stop this far from a road's ends, leaving junctions and town gates open.
constexpr float kRailGap = 16.0f;
constexpr float kRiverHalf = Countryside::kRiverWidth * 0.5f;
// Rails are laid in pieces this long, and left out this close to a roadside stop.
constexpr float kRailPiece = 8.0f;
constexpr float kStopOpening = 16.0f;

ShapeRenderer& Draw(SceneObject& o, const Vec3& size, const CityPalette::M& m, const Vec3& offset = {}) {
  auto& r = o.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, m, offset);
  r.staticGeometry = true;
  return r;
}

// A box along the segment a→b (y of the box's centre given), length |ab| + extra.
SceneObject& Along(SceneObject& parent, const std::string& name, const Vec3& a, const Vec3& b, float y,
                   const Vec3& across, const CityPalette::M& m, bool solid, float extra = 0.0f) {
  Vec3 d = b - a;
  d.y = 0;
  const float length = d.Length();
  SceneObject& o = parent.CreateChild(name);
  o.SetPositionAndRotation(Vec3{(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f}, Quat::LookRotation(d));
  const Vec3 size{across.x, across.y, length + extra};
  Draw(o, size, m);
  if (solid) o.AddComponent<engine::BoxCollider>(size);
  return o;
}

Vec3 RightOf(const Vec3& a, const Vec3& b) {
  Vec3 d = b - a;
  d.y = 0;
  const float l = d.Length();
  return l > 0 ? Vec3{d.z / l, 0, -d.x / l} : Vec3{1, 0, 0};
}

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float l2 = dx * dx + dz * dz;
  float t = l2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / l2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

float DistanceToRoads(const Vec3& p, const Data& data) {
  float best = 1e9f;
  for (const auto& road : data.roads) {
    for (std::size_t i = 1; i < road.points.size(); ++i)
      best = std::min(best, DistanceToSegment(p, road.points[i - 1], road.points[i]));
  }
  return best;
}

bool InRiver(const Vec3& p, float margin) {
  return std::fabs(p.x - Countryside::kRiverX) < kRiverHalf + margin;
}

void Ground(SceneObject& land, const CityPalette& pal) {
  for (float x = -400.0f; x < 1500.0f; x += kTile) {
    for (float z = -500.0f; z < 700.0f; z += kTile) {
      SceneObject& tile = land.CreateChild("GroundTile");
      tile.SetPosition({x + kTile * 0.5f, -0.5f, z + kTile * 0.5f});
      Draw(tile, {kTile, 1, kTile}, pal.grass).castsShadow = false;
      tile.AddComponent<engine::BoxCollider>(Vec3{kTile, 1, kTile});
    }
  }
}

// The river, and solid banks along both sides except where a road crosses.
void River(SceneObject& land, const Data& data, const CityPalette& pal) {
  auto water = engine::Material::Make("River", engine::Color::Rgb(70, 140, 200));
  SceneObject& river = land.CreateChild("River");
  river.SetPosition({Countryside::kRiverX, 0.02f, 100.0f});
  Draw(river, {Countryside::kRiverWidth, 0.02f, 1200.0f}, water).castsShadow = false;
  std::vector<float> crossings;
  for (const auto& road : data.roads) {
    for (std::size_t i = 1; i < road.points.size(); ++i) {
      const Vec3 &a = road.points[i - 1], &b = road.points[i];
      if ((a.x - Countryside::kRiverX) * (b.x - Countryside::kRiverX) <= 0 && a.x != b.x) {
        const float t = (Countryside::kRiverX - a.x) / (b.x - a.x);
        crossings.push_back(a.z + t * (b.z - a.z));
      }
    }
  }
  std::sort(crossings.begin(), crossings.end());
  for (float side : {-1.0f, 1.0f}) {
    const float x = Countryside::kRiverX + side * (kRiverHalf + 0.5f);
    float from = -500.0f;
    auto bank = [&](float to) {
      if (to - from < 1.0f) return;
      SceneObject& b = land.CreateChild("RiverBank");
      b.SetPosition({x, 0.4f, (from + to) * 0.5f});
      Draw(b, {1.0f, 0.8f, to - from}, pal.kerb);
      b.AddComponent<engine::BoxCollider>(Vec3{1.0f, 0.8f, to - from});
    };
    for (float z : crossings) {
      bank(z - 9.0f);
      from = z + 9.0f;
    }
    bank(700.0f);
  }
}

bool NearAny(const Vec3& p, const std::vector<Vec3>& points, float distance) {
  for (const Vec3& q : points) {
    if (std::hypot(p.x - q.x, p.z - q.z) < distance) return true;
  }
  return false;
}

void Road(SceneObject& roads, const Data::Road& road, const std::vector<Vec3>& openings,
          const CityPalette& pal) {
  SceneObject& r = roads.CreateChild(road.name);
  float along = 0.0f;
  float total = 0.0f;
  for (std::size_t i = 1; i < road.points.size(); ++i)
    total += Vec3::Distance(road.points[i - 1], road.points[i]);
  auto wood = engine::Material::Make("Deck", engine::Color::Rgb(150, 140, 125));
  for (std::size_t i = 1; i < road.points.size(); ++i) {
    const Vec3 a = road.points[i - 1], b = road.points[i];
    const float length = Vec3::Distance(a, b);
    // A little longer than the segment, so the pieces of a curve meet without gaps.
    Along(r, "Asphalt", a, b, 0.01f, {road.width, 0.02f, 0}, pal.asphalt, false, 1.5f);
    for (float s = 2.0f; s + 3.0f < length; s += 9.0f) {
      const Vec3 p = a + (b - a) * (s / length), q = a + (b - a) * ((s + 3.0f) / length);
      Along(r, "CentreLine", p, q, 0.025f, {0.18f, 0.01f, 0}, pal.laneMarking, false);
    }
    const Vec3 right = RightOf(a, b);
    const bool overRiver = InRiver(a, 2.0f) || InRiver(b, 2.0f) ||
                           (a.x - Countryside::kRiverX) * (b.x - Countryside::kRiverX) < 0;
    if (road.bridge || overRiver) {
      // The bridge: a deck over the water and railings the bus cannot pass.
      Along(r, "BridgeDeck", a, b, 0.04f, {road.width + 2.0f, 0.04f, 0}, wood, false, 1.5f);
      for (float side : {-1.0f, 1.0f}) {
        const Vec3 off = right * (side * (road.width * 0.5f + 0.7f));
        Along(r, "BridgeRailing", a + off, b + off, 0.6f, {0.3f, 1.2f, 0}, pal.metal, true);
      }
    } else if (road.guardRails) {
      // In pieces, so that the rail opens where passengers wait at a roadside stop.
      const float from = std::max(0.0f, kRailGap - along), to = std::min(length, total - kRailGap - along);
      for (float s = from; s + 0.5f < to; s += kRailPiece) {
        const float e = std::min(to, s + kRailPiece);
        const Vec3 p = a + (b - a) * (s / length), q = a + (b - a) * (e / length);
        if (NearAny((p + q) * 0.5f, openings, kStopOpening)) continue;
        for (float side : {-1.0f, 1.0f}) {
          const Vec3 off = right * (side * (road.width * 0.5f + 1.0f));
          Along(r, "GuardRail", p + off, q + off, kRailHeight * 0.5f, {0.25f, kRailHeight, 0}, pal.metal,
                true);
        }
      }
    }
    along += length;
  }
}

// Houses in rows around a town's centre, and trees over the countryside, each kept off the roads
// and out of the river.
void Houses(SceneObject& land, const Data& data, const CityPalette& pal) {
  int n = 0;
  for (const auto& town : data.towns) {
    SceneObject& t = land.CreateChild(town.name);
    for (float dx = -150.0f; dx <= 150.0f; dx += 24.0f) {
      for (float dz = -150.0f; dz <= 150.0f; dz += 24.0f) {
        const Vec3 at{town.centre.x + dx, 0, town.centre.z + dz};
        if (DistanceToRoads(at, data) < 17.0f || InRiver(at, 12.0f)) continue;
        if (std::hypot(dx, dz) > 160.0f) continue;
        const float height = 6.0f + static_cast<float>((n * 7) % 5) * 2.5f;
        SceneObject& house = t.CreateChild("House");
        house.SetPosition(at + Vec3{0, height * 0.5f, 0});
        Draw(house, {14, height, 14}, pal.walls[static_cast<std::size_t>(n) % pal.walls.size()]);
        Draw(house, {15, 1.2f, 15}, pal.roof, {0, height * 0.5f + 0.6f, 0});
        house.AddComponent<engine::BoxCollider>(Vec3{14, height, 14});
        ++n;
      }
    }
  }
  SceneObject& trees = land.CreateChild("Trees");
  for (float x = -380.0f; x < 1480.0f; x += 37.0f) {
    for (float z = -480.0f; z < 680.0f; z += 41.0f) {
      const float jx = std::fmod(std::fabs(x * 13.7f + z * 7.1f), 15.0f),
                  jz = std::fmod(std::fabs(x * 3.3f - z * 11.9f), 15.0f);
      const Vec3 at{x + jx, 0, z + jz};
      bool inTown = false;
      for (const auto& town : data.towns)
        inTown = inTown || std::hypot(at.x - town.centre.x, at.z - town.centre.z) < 170.0f;
      if (inTown || DistanceToRoads(at, data) < 12.0f || InRiver(at, 6.0f)) continue;
      SceneObject& tree = trees.CreateChild("Tree");
      tree.SetPosition(at);
      auto& trunk = tree.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{0.6f, 3.0f, 0.6f},
                                                     pal.trunk, Vec3{0, 1.5f, 0});
      trunk.staticGeometry = true;
      auto& crown = tree.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kSphere, Vec3{4.5f, 4.5f, 4.5f},
                                                     pal.leaves, Vec3{0, 4.6f, 0});
      crown.staticGeometry = true;
      tree.AddComponent<engine::BoxCollider>(Vec3{0.8f, 3.0f, 0.8f}, false, Vec3{0, 1.5f, 0});
    }
  }
}

// A station: a building beside the road and a canopy over the pavement, on the side away from
// other roads.
void Stations(SceneObject& land, const Data& data, const CityPalette& pal) {
  for (const auto& station : data.stations) {
    SceneObject& s = land.CreateChild(station.name);
    Vec3 side{0, 0, 14.0f};
    for (const Vec3& candidate : {Vec3{0, 0, 14}, Vec3{0, 0, -14}, Vec3{14, 0, 0}, Vec3{-14, 0, 0}}) {
      if (DistanceToRoads(station.position + candidate, data) > 11.0f) {
        side = candidate;
        break;
      }
    }
    s.SetPositionAndRotation(station.position + side, Quat::LookRotation(side * -1.0f));
    Draw(s, {18, 7, 8}, pal.walls[2], {0, 3.5f, 2.5f});
    Draw(s, {18, 0.4f, 4}, pal.shelter, {0, 4.0f, -3.0f});
    Draw(s, {18.5f, 1.2f, 0.3f}, pal.station, {0, 8.0f, -1.5f});
    s.AddComponent<engine::BoxCollider>(Vec3{18, 7, 8}, false, Vec3{0, 3.5f, 2.5f});
  }
}

// At each way into a town a sign in the town's colours on two posts beside the road.
void TownSigns(SceneObject& land, const Data& data, const CityPalette& pal) {
  for (std::size_t t = 0; t < data.towns.size(); ++t) {
    const auto& town = data.towns[t];
    const auto& paint = pal.walls[(t * 2 + 1) % pal.walls.size()];
    for (const auto& road : data.roads) {
      for (std::size_t i = 1; i < road.points.size(); ++i) {
        const Vec3 a = road.points[i - 1], b = road.points[i];
        const float da = std::hypot(a.x - town.centre.x, a.z - town.centre.z);
        const float db = std::hypot(b.x - town.centre.x, b.z - town.centre.z);
        if (!((da - 175.0f) * (db - 175.0f) < 0)) continue;
        const float t01 = (175.0f - da) / (db - da);
        const Vec3 at = a + (b - a) * t01 + RightOf(a, b) * (road.width * 0.5f + 3.0f);
        if (DistanceToRoads(at, data) < road.width * 0.5f + 1.5f) continue;
        SceneObject& sign = land.CreateChild("Welcome to " + town.name);
        sign.SetPositionAndRotation(at, Quat::LookRotation(a - b));
        Draw(sign, {0.2f, 2.6f, 0.2f}, pal.metal, {-1.4f, 1.3f, 0});
        Draw(sign, {0.2f, 2.6f, 0.2f}, pal.metal, {1.4f, 1.3f, 0});
        Draw(sign, {3.4f, 1.4f, 0.15f}, paint, {0, 3.1f, 0});
        Draw(sign, {2.6f, 0.25f, 0.17f}, pal.station, {0, 3.1f, 0});
      }
    }
  }
}

}  // namespace

engine::SceneObject& Countryside::Build(engine::Scene& scene, const CityPalette& pal, const Data& data) {
  SceneObject& land = scene.CreateObject("Land");
  Ground(land, pal);
  SceneObject& roads = land.CreateChild("Roads");
  std::vector<Vec3> openings;
  for (const auto& level : data.levels) openings.push_back(level.stop.mark);
  for (const auto& road : data.roads) Road(roads, road, openings, pal);
  River(land, data, pal);
  Houses(land, data, pal);
  Stations(land, data, pal);
  TownSigns(land, data, pal);
  return land;
}
