#include "scenes/Countryside.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshKit.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/StaticBatch.h"

using engine::Color;
using engine::MeshKit;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using Building = CityProps::Building;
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
// A town's buildings stand within this distance of its centre; its signs stand where roads cross it.
constexpr float kTownRadius = 175.0f;
// Markings stop this far from a junction, where the roads' surfaces meet.
constexpr float kJunctionClear = 9.0f;
// Heights of the drawn surfaces (metres), each above the one below it.
constexpr float kFieldY = 0.006f;
constexpr float kVergeY = 0.01f;
constexpr float kAsphaltY = Countryside::kAsphaltHeight;
constexpr float kJunctionY = 0.018f;
constexpr float kMarkingY = 0.025f;
constexpr float kSidewalkY = Countryside::kSidewalkHeight;
constexpr float kStreetKerbY = 0.05f;
constexpr float kShoulderY = kVergeY + 0.002f;
// Widths beside a road's edge (metres): a town street's kerb, then its sidewalk; a country road's
// gravel shoulder, then its verge, reaching this far from the edge.
constexpr float kStreetKerbWidth = 0.3f;
constexpr float kSidewalkOuter = 3.3f;
constexpr float kShoulderWidth = 0.7f;
constexpr float kVergeOuter = 3.2f;

// The nearest point of any road to p, and the distance to it.
float DistanceToRoads(const Vec3& p, const Data& data, Vec3* nearest = nullptr) {
  float best = 1e9f;
  for (const auto& road : data.roads) {
    for (std::size_t i = 1; i < road.points.size(); ++i) {
      const Vec3 &a = road.points[i - 1], &b = road.points[i];
      const Vec3 on = Vec3::Lerp(a, b, Vec3::GroundSegmentParameter(p, a, b));
      const float d = std::hypot(p.x - on.x, p.z - on.z);
      if (d >= best) continue;
      best = d;
      if (nearest != nullptr) *nearest = {on.x, 0, on.z};
    }
  }
  return best;
}

bool InRiver(const Vec3& p, float margin) {
  return std::fabs(p.x - Countryside::kRiverX) < kRiverHalf + margin;
}

float NearestTown(const Vec3& p, const Data& data) {
  float best = 1e9f;
  for (const auto& town : data.towns)
    best = std::min(best, std::hypot(p.x - town.centre.x, p.z - town.centre.z));
  return best;
}

// A street runs between a town's gates (at most a little past its edge) and has no rails.
bool IsTownStreet(const Data::Road& road, const Data& data) {
  bool inTown = !road.guardRails;
  for (const Vec3& p : road.points) inTown = inTown && NearestTown(p, data) < kTownRadius + 80.0f;
  return inTown;
}

bool IsBridge(const Data::Road& road) {
  return road.bridge ||
         std::any_of(road.points.begin(), road.points.end(), [](const Vec3& p) { return InRiver(p, 2.0f); });
}

bool NearAny(const Vec3& p, const std::vector<Vec3>& points, float distance) {
  for (const Vec3& q : points) {
    if (std::hypot(p.x - q.x, p.z - q.z) < distance) return true;
  }
  return false;
}

Vec3 RightOf(const Vec3& a, const Vec3& b) {
  Vec3 d = b - a;
  d.y = 0;
  const float l = d.Length();
  return l > 0 ? Vec3{d.z / l, 0, -d.x / l} : Vec3{1, 0, 0};
}

float HeadingOf(const Vec3& d) {
  return std::atan2(d.x, d.z) * 57.29578f;
}

// A static collider along the segment a→b (the centre's height y), drawn by the batch, not by itself.
void SolidAlong(SceneObject& parent, const std::string& name, const Vec3& a, const Vec3& b, float y,
                const Vec3& across) {
  Vec3 d = b - a;
  d.y = 0;
  SceneObject& o = parent.CreateChild(name);
  o.SetPositionAndRotation(Vec3{(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f}, Quat::LookRotation(d));
  o.AddComponent<engine::BoxCollider>(Vec3{across.x, across.y, d.Length()});
}

// The line without its first `head` and last `tail` metres (empty when nothing is left).
std::vector<Vec3> Trimmed(const std::vector<Vec3>& line, float head, float tail) {
  float total = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) total += Vec3::Distance(line[i - 1], line[i]);
  const float from = head, to = total - tail;
  std::vector<Vec3> out;
  if (to - from < 1.0f) return out;
  float at = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vec3 a = line[i - 1], b = line[i];
    const float l = Vec3::Distance(a, b);
    if (l <= 0.0f) continue;
    const float s0 = std::max(from - at, 0.0f), s1 = std::min(to - at, l);
    if (s0 < s1) {
      if (out.empty()) out.push_back(a + (b - a) * (s0 / l));
      out.push_back(a + (b - a) * (s1 / l));
    }
    at += l;
  }
  return out;
}

// Road ends shared by three or more roads, or by two meeting at an angle: the junctions.
std::vector<Vec3> Junctions(const Data& data) {
  std::map<std::pair<int, int>, std::vector<Vec3>> ends;  // node → directions leaving it
  for (const auto& road : data.roads) {
    const auto& p = road.points;
    if (p.size() < 2) continue;
    ends[{static_cast<int>(std::lround(p.front().x)), static_cast<int>(std::lround(p.front().z))}].push_back(
        p[1] - p[0]);
    ends[{static_cast<int>(std::lround(p.back().x)), static_cast<int>(std::lround(p.back().z))}].push_back(
        p[p.size() - 2] - p.back());
  }
  std::vector<Vec3> out;
  for (const auto& [key, dirs] : ends) {
    bool bend = false;
    if (dirs.size() == 2) {
      const Vec3 a = dirs[0].Normalized(), b = dirs[1].Normalized();
      bend = Vec3::Dot(a, b) > -0.94f;  // not straight on
    }
    if (dirs.size() >= 3 || bend)
      out.push_back({static_cast<float>(key.first), 0, static_cast<float>(key.second)});
  }
  return out;
}

bool EndsAtJunction(const Vec3& end, const std::vector<Vec3>& junctions) {
  return NearAny(end, junctions, 1.0f);
}

void Ground(SceneObject& land, StaticBatch& batch, const CityPalette& pal) {
  for (float x = -400.0f; x < 1500.0f; x += kTile) {
    for (float z = -500.0f; z < 700.0f; z += kTile) {
      SceneObject& tile = land.CreateChild("GroundTile");
      tile.SetPosition({x + kTile * 0.5f, -0.5f, z + kTile * 0.5f});
      tile.AddComponent<engine::BoxCollider>(Vec3{kTile, 1, kTile});
      // Drawn in quarters, so each piece joins the cell it lies in.
      for (float qx : {0.0f, 100.0f}) {
        for (float qz : {0.0f, 100.0f}) {
          const float x0 = x + qx, z0 = z + qz;
          MeshKit& k = batch.Kit(pal.lawn, {x0 + 50.0f, 0, z0 + 50.0f});
          k.Place({0, 0, 0});
          k.Quad({x0, 0, z0 + 100.0f}, {x0 + 100.0f, 0, z0 + 100.0f}, {x0 + 100.0f, 0, z0}, {x0, 0, z0},
                 Color::White(), 6.0f);
        }
      }
    }
  }
}

// Fields with crops in rows and hedges round them, in the open country away from roads and towns.
void Fields(StaticBatch& batch, const CityPalette& pal, const Data& data) {
  const Color crops[] = {Color::Rgb(226, 204, 120), Color::Rgb(150, 196, 92), Color::Rgb(172, 134, 96),
                         Color::Rgb(200, 214, 110)};
  const Color hedge = Color::Rgb(64, 112, 52);
  int n = 0;
  for (float x = -380.0f; x + 70.0f < 1480.0f; x += 90.0f) {
    for (float z = -480.0f; z + 50.0f < 680.0f; z += 70.0f, ++n) {
      const float w = 64.0f + static_cast<float>(n % 3) * 6.0f, d = 44.0f + static_cast<float>(n % 2) * 8.0f;
      const Vec3 c{x + w * 0.5f, 0, z + d * 0.5f};
      const float reach = std::hypot(w, d) * 0.5f;
      if (n % 4 == 3 || DistanceToRoads(c, data) < reach + 14.0f ||
          NearestTown(c, data) < kTownRadius + reach || InRiver(c, reach + 6.0f))
        continue;
      const Color crop = crops[static_cast<std::size_t>(n * 7 % 4)];
      MeshKit& k = batch.Kit(pal.plain, c);
      k.Place({0, 0, 0});
      // Rows of crop and furrow, along x or z from field to field.
      const bool alongX = n % 2 == 0;
      const float span = alongX ? d : w;
      const int rows = static_cast<int>(span / 2.0f);
      for (int r = 0; r < rows; ++r) {
        const float s0 = -span * 0.5f + 2.0f * static_cast<float>(r), s1 = s0 + 2.0f;
        const Color tint = r % 2 == 0 ? crop : Color{crop.r * 0.86f, crop.g * 0.86f, crop.b * 0.84f, 1};
        if (alongX) {
          k.Quad({c.x - w * 0.5f, kFieldY, c.z + s1}, {c.x + w * 0.5f, kFieldY, c.z + s1},
                 {c.x + w * 0.5f, kFieldY, c.z + s0}, {c.x - w * 0.5f, kFieldY, c.z + s0}, tint);
        } else {
          k.Quad({c.x + s0, kFieldY, c.z + d * 0.5f}, {c.x + s1, kFieldY, c.z + d * 0.5f},
                 {c.x + s1, kFieldY, c.z - d * 0.5f}, {c.x + s0, kFieldY, c.z - d * 0.5f}, tint);
        }
      }
      k.Box({c.x, 0.6f, c.z - d * 0.5f}, {w + 1.0f, 1.2f, 1.0f}, hedge, 0,
            MeshKit::kAllFaces & ~MeshKit::kBottom);
      k.Box({c.x, 0.6f, c.z + d * 0.5f}, {w + 1.0f, 1.2f, 1.0f}, hedge, 0,
            MeshKit::kAllFaces & ~MeshKit::kBottom);
      k.Box({c.x - w * 0.5f, 0.6f, c.z}, {1.0f, 1.2f, d - 1.0f}, hedge, 0, MeshKit::kSides | MeshKit::kTop);
      // The side nearest a road has a gate: a fence instead of the hedge.
      k.Box({c.x + w * 0.5f, 0.6f, c.z - d * 0.25f}, {1.0f, 1.2f, d * 0.5f - 1.0f}, hedge, 0,
            MeshKit::kSides | MeshKit::kTop);
      CityProps::AddFence(batch, pal, {c.x + w * 0.5f, 0, c.z + 0.5f},
                          {c.x + w * 0.5f, 0, c.z + d * 0.5f - 0.5f});
    }
  }
}

// The river, and solid banks along both sides except where a road crosses.
void River(SceneObject& land, StaticBatch& batch, const Data& data, const CityPalette& pal) {
  SceneObject& river = land.CreateChild("River");
  river.SetPosition({Countryside::kRiverX, 0.02f, 100.0f});
  for (float z = -500.0f; z < 700.0f; z += 100.0f) {
    const float x0 = Countryside::kRiverX - kRiverHalf, x1 = Countryside::kRiverX + kRiverHalf;
    MeshKit& k = batch.Kit(pal.water, {Countryside::kRiverX, 0, z + 50.0f});
    k.Place({0, 0, 0});
    k.Quad({x0, 0.02f, z + 100.0f}, {x1, 0.02f, z + 100.0f}, {x1, 0.02f, z}, {x0, 0.02f, z}, Color::White());
  }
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
  const Color stone = Color::Rgb(150, 146, 136);
  for (float side : {-1.0f, 1.0f}) {
    const float x = Countryside::kRiverX + side * (kRiverHalf + 0.5f);
    float from = -500.0f;
    auto bank = [&](float to) {
      if (to - from < 1.0f) return;
      SceneObject& b = land.CreateChild("RiverBank");
      b.SetPosition({x, 0.4f, (from + to) * 0.5f});
      b.AddComponent<engine::BoxCollider>(Vec3{1.0f, 0.8f, to - from});
      // A stone wall, drawn in pieces so each joins its cell.
      for (float z = from; z < to; z += 100.0f) {
        const float e = std::min(to, z + 100.0f);
        MeshKit& k = batch.Kit(pal.plain, {x, 0, (z + e) * 0.5f});
        k.Place({0, 0, 0});
        k.Box({x, 0.4f, (z + e) * 0.5f}, {1.0f, 0.8f, e - z}, stone, 0,
              MeshKit::kAllFaces & ~MeshKit::kBottom);
      }
    };
    for (float z : crossings) {
      bank(z - 9.0f);
      from = z + 9.0f;
    }
    bank(700.0f);
  }
}

// Lamps along a town street, on alternate sides, and a tree across the street from each; each a
// static body standing on the sidewalk's paving (sidewalkY over the ground).
void StreetLamps(SceneObject& parent, StaticBatch& batch, const CityPalette& pal, const Vec3& a,
                 const Vec3& b, float halfWidth, float sidewalkY, const std::vector<Vec3>& keepClear,
                 int& n) {
  const float length = Vec3::Distance(a, b);
  const Vec3 dir = (b - a) * (1.0f / std::max(length, 0.01f));
  const Vec3 right = RightOf(a, b);
  const Vec3 up{0, sidewalkY, 0};
  for (float s = 14.0f; s + 14.0f < length; s += 32.0f, ++n) {
    const float side = n % 2 == 0 ? 1.0f : -1.0f;
    const Vec3 p = a + dir * s + right * (side * (halfWidth + 2.2f)) + up;
    if (NearAny(p, keepClear, 14.0f)) continue;
    SceneObject& lamp = parent.CreateChild("LampPost");
    lamp.SetPosition(p + Vec3{0, 2.5f, 0});
    lamp.AddComponent<engine::BoxCollider>(Vec3{0.25f, 5.0f, 0.25f});
    CityProps::AddLamp(batch, pal, p, HeadingOf(right * -side));
    const Vec3 t = a + dir * (s + 16.0f) + right * (-side * (halfWidth + 2.4f)) + up;
    if (s + 24.0f >= length || NearAny(t, keepClear, 14.0f)) continue;
    SceneObject& tree = parent.CreateChild("Tree");
    tree.SetPosition(t + Vec3{0, 1.5f, 0});
    tree.AddComponent<engine::BoxCollider>(Vec3{0.6f, 3.0f, 0.6f});
    CityProps::AddTree(batch, pal, t, n);
  }
}

struct RoadContext {
  StaticBatch& batch;
  const CityPalette& pal;
  const Data& data;
  const std::vector<Vec3>& openings;
  const std::vector<Vec3>& junctions;
  int lamps = 0;
};

void Road(SceneObject& roads, const Data::Road& road, RoadContext& c) {
  SceneObject& r = roads.CreateChild(road.name);
  const auto& pts = road.points;
  if (pts.size() < 2) return;
  const float half = road.width * 0.5f;
  float total = 0.0f;
  for (std::size_t i = 1; i < pts.size(); ++i) total += Vec3::Distance(pts[i - 1], pts[i]);
  const bool inTown = IsTownStreet(road, c.data);
  const bool bridge = IsBridge(road);

  // Surface and markings: asphalt, edge lines, a dashed centre line; all kept off the junctions.
  CityProps::AddStrip(c.batch, c.pal.asphaltTexture, pts, -half, half, kAsphaltY, Color::White(), 6.0f);
  const float head = EndsAtJunction(pts.front(), c.junctions) ? kJunctionClear : 0.0f;
  const float tail = EndsAtJunction(pts.back(), c.junctions) ? kJunctionClear : 0.0f;
  const std::vector<Vec3> marked = Trimmed(pts, head, tail);
  if (marked.size() >= 2) {
    for (float side : {-1.0f, 1.0f}) {
      const float l = side * (half - 0.35f);
      CityProps::AddStrip(c.batch, c.pal.laneMarking, marked, l - 0.07f, l + 0.07f, kMarkingY,
                          Color::White());
    }
    CityProps::AddDashes(c.batch, c.pal.laneMarking, marked, 0.0f, 0.14f, 3.0f, 6.0f, kMarkingY,
                         Color::White());
  }

  if (inTown && !bridge) {
    // Town streets: paved sidewalks with kerb stones, and street lamps.
    for (float side : {-1.0f, 1.0f}) {
      const float k0 = side * half, k1 = side * (half + kStreetKerbWidth),
                  p1 = side * (half + kSidewalkOuter);
      CityProps::AddStrip(c.batch, c.pal.plain, marked.size() >= 2 ? marked : pts, std::min(k0, k1),
                          std::max(k0, k1), kStreetKerbY, Color::Rgb(188, 186, 180));
      CityProps::AddStrip(c.batch, c.pal.paving, marked.size() >= 2 ? marked : pts, std::min(k1, p1),
                          std::max(k1, p1), kSidewalkY, Color::White(), 2.0f);
    }
    for (std::size_t i = 1; i < pts.size(); ++i)
      StreetLamps(r, c.batch, c.pal, pts[i - 1], pts[i], half, kSidewalkY, c.openings, c.lamps);
  } else if (!bridge) {
    // Country roads: a gravel shoulder and a mown verge, white marker posts where there is no rail.
    for (float side : {-1.0f, 1.0f}) {
      const float a = side * half, b = side * (half + kShoulderWidth), v = side * (half + kVergeOuter);
      CityProps::AddStrip(c.batch, c.pal.plain, pts, std::min(a, b), std::max(a, b), kShoulderY,
                          Color::Rgb(168, 160, 140));
      CityProps::AddStrip(c.batch, c.pal.lawn, pts, std::min(b, v), std::max(b, v), kVergeY,
                          Color::Rgb(255, 250, 205), 6.0f);
    }
  }

  float along = 0.0f;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Vec3 a = pts[i - 1], b = pts[i];
    const float length = Vec3::Distance(a, b);
    const Vec3 right = RightOf(a, b);
    const bool overRiver = InRiver(a, 2.0f) || InRiver(b, 2.0f) ||
                           (a.x - Countryside::kRiverX) * (b.x - Countryside::kRiverX) < 0;
    if (road.bridge || overRiver) {
      // The bridge: a concrete deck with walkways over the water and parapets the bus cannot pass.
      MeshKit& deck = c.batch.Kit(c.pal.plain, (a + b) * 0.5f);
      deck.Place({(a.x + b.x) * 0.5f, 0, (a.z + b.z) * 0.5f}, Quat::LookRotation(b - a));
      deck.Box({0, 0.0f, 0}, {road.width + 2.4f, 0.5f, length + 1.5f}, Color::Rgb(176, 172, 164), 0,
               MeshKit::kTop | MeshKit::kFront | MeshKit::kBack);
      for (float side : {-1.0f, 1.0f}) {
        const Vec3 off = right * (side * (half + 0.7f));
        SolidAlong(r, "BridgeRailing", a + off, b + off, 0.6f, {0.3f, 1.2f, 0});
        deck.Box({side * (half + 0.7f), 0.35f, 0}, {0.4f, 0.7f, length + 1.5f}, Color::Rgb(196, 192, 184), 0,
                 MeshKit::kAllFaces & ~MeshKit::kBottom);
        deck.Box({side * (half + 0.7f), 1.12f, 0}, {0.1f, 0.1f, length + 1.5f}, Color::Rgb(70, 90, 110));
        for (float z = -length * 0.5f; z <= length * 0.5f; z += 2.5f)
          deck.Box({side * (half + 0.7f), 0.9f, z}, {0.06f, 0.4f, 0.06f}, Color::Rgb(70, 90, 110), 0,
                   MeshKit::kSides);
      }
    } else if (road.guardRails) {
      // In pieces, so that the rail opens where passengers wait at a roadside stop.
      const float from = std::max(0.0f, kRailGap - along), to = std::min(length, total - kRailGap - along);
      for (float s = from; s + 0.5f < to; s += kRailPiece) {
        const float e = std::min(to, s + kRailPiece);
        const Vec3 p = a + (b - a) * (s / length), q = a + (b - a) * (e / length);
        if (NearAny((p + q) * 0.5f, c.openings, kStopOpening)) continue;
        for (float side : {-1.0f, 1.0f}) {
          const Vec3 off = right * (side * (half + 1.0f));
          SolidAlong(r, "GuardRail", p + off, q + off, kRailHeight * 0.5f, {0.25f, kRailHeight, 0});
          CityProps::AddCrashBarrier(c.batch, c.pal, p + off, q + off);
        }
      }
    } else if (!inTown) {
      for (float s = 25.0f; s < length; s += 50.0f) {
        for (float side : {-1.0f, 1.0f}) {
          const Vec3 p = a + (b - a) * (s / length) + right * (side * (half + 1.6f));
          if (NearAny(p, c.openings, kStopOpening) || NearAny(p, c.junctions, 20.0f)) continue;
          CityProps::AddMarkerPost(c.batch, c.pal, p, HeadingOf((b - a) * -side));
        }
      }
    }
    along += length;
  }
}

void JunctionPatches(StaticBatch& batch, const CityPalette& pal, const std::vector<Vec3>& junctions) {
  for (const Vec3& j : junctions) {
    MeshKit& k = batch.Kit(pal.asphaltTexture, j);
    k.Place({0, 0, 0});
    const float h = 6.5f;
    k.Quad({j.x - h, kJunctionY, j.z + h}, {j.x + h, kJunctionY, j.z + h}, {j.x + h, kJunctionY, j.z - h},
           {j.x - h, kJunctionY, j.z - h}, Color::White(), 6.0f);
  }
}

// The heading (multiple of 90°) that looks from p toward the nearest road.
float TowardRoad(const Vec3& p, const Data& data) {
  Vec3 nearest = p;
  DistanceToRoads(p, data, &nearest);
  const Vec3 d = nearest - p;
  if (std::fabs(d.x) > std::fabs(d.z)) return d.x > 0 ? 90.0f : 270.0f;
  return d.z > 0 ? 0.0f : 180.0f;
}

// The towns' buildings on a grid around their centres: shops and offices in the middle, flats round
// them, houses at the edge; each a static body of its walls, kept off the roads and out of the river.
void Houses(SceneObject& land, StaticBatch& batch, const Data& data, const CityPalette& pal) {
  int n = 0;
  for (const auto& town : data.towns) {
    SceneObject& t = land.CreateChild(town.name);
    for (float dx = -150.0f; dx <= 150.0f; dx += 24.0f) {
      for (float dz = -150.0f; dz <= 150.0f; dz += 24.0f) {
        const Vec3 at{town.centre.x + dx, 0, town.centre.z + dz};
        if (DistanceToRoads(at, data) < 17.0f || InRiver(at, 12.0f)) continue;
        const float fromCentre = std::hypot(dx, dz);
        if (fromCentre > 160.0f) continue;
        const float height = 6.0f + static_cast<float>((n * 7) % 5) * 2.5f;
        SceneObject& house = t.CreateChild("House");
        house.SetPosition(at + Vec3{0, height * 0.5f, 0});
        house.AddComponent<engine::BoxCollider>(Vec3{14, height, 14}).SetBlocksViews(true);
        const bool onStreet = DistanceToRoads(at, data) < 26.0f;
        Building kind = Building::kHouse;
        if (fromCentre < 80.0f && onStreet) {
          kind = n % 3 == 0 ? Building::kOffice : Building::kShops;
        } else if (height > 7.0f) {
          kind = Building::kFlats;
        }
        if (kind != Building::kHouse) {
          // Shops, offices and flats stand on paved plots; houses in their gardens.
          MeshKit& plot = batch.Kit(pal.paving, at);
          plot.Place({0, 0, 0});
          plot.Quad({at.x - 11, 0.012f, at.z + 11}, {at.x + 11, 0.012f, at.z + 11},
                    {at.x + 11, 0.012f, at.z - 11}, {at.x - 11, 0.012f, at.z - 11}, Color::Rgb(225, 222, 215),
                    2.0f);
        }
        CityProps::AddBuilding(batch, pal, kind, at, {14, height, 14}, TowardRoad(at, data),
                               pal.walls[static_cast<std::size_t>(n) % pal.walls.size()]->color,
                               pal.cars[static_cast<std::size_t>(n * 3) % pal.cars.size()]->color);
        ++n;
      }
    }
  }
}

void Trees(SceneObject& land, StaticBatch& batch, const Data& data, const CityPalette& pal) {
  SceneObject& trees = land.CreateChild("Trees");
  int n = 0;
  for (float x = -380.0f; x < 1480.0f; x += 37.0f) {
    for (float z = -480.0f; z < 680.0f; z += 41.0f) {
      const float jx = std::fmod(std::fabs(x * 13.7f + z * 7.1f), 15.0f),
                  jz = std::fmod(std::fabs(x * 3.3f - z * 11.9f), 15.0f);
      const Vec3 at{x + jx, 0, z + jz};
      if (NearestTown(at, data) < 170.0f || DistanceToRoads(at, data) < 12.0f || InRiver(at, 6.0f)) continue;
      SceneObject& tree = trees.CreateChild("Tree");
      tree.SetPosition(at);
      tree.AddComponent<engine::BoxCollider>(Vec3{0.8f, 3.0f, 0.8f}, false, Vec3{0, 1.5f, 0});
      CityProps::AddTree(batch, pal, at, n++);
    }
  }
}

// A station: a building beside the road with a canopy over the pavement and its name over the
// canopy, on the side away from other roads.
void Stations(SceneObject& land, StaticBatch& batch, const Data& data, const CityPalette& pal) {
  for (const auto& station : data.stations) {
    SceneObject& s = land.CreateChild(station.name);
    Vec3 side{0, 0, 14.0f};
    for (const Vec3& candidate : {Vec3{0, 0, 14}, Vec3{0, 0, -14}, Vec3{14, 0, 0}, Vec3{-14, 0, 0}}) {
      if (DistanceToRoads(station.position + candidate, data) > 11.0f) {
        side = candidate;
        break;
      }
    }
    const Vec3 at = station.position + side;
    s.SetPositionAndRotation(at, Quat::LookRotation(side * -1.0f));
    s.AddComponent<engine::BoxCollider>(Vec3{18, 7, 8}, false, Vec3{0, 3.5f, 2.5f});
    // The building stands on its collider, 7.5 to 15.5 m from the road; the canopy covers the
    // pavement in front of it and the name stands over the canopy.
    const Vec3 toward = side * (-1.0f / 14.0f);  // from the building toward the road
    const float facing = HeadingOf(toward);
    CityProps::AddBuilding(batch, pal, Building::kOffice, at + toward * 2.5f, {18, 7, 8}, facing,
                           pal.walls[2]->color, Color::Rgb(40, 120, 200));
    MeshKit& k = batch.Kit(pal.plain, at);
    k.Place(at, Quat::AngleAxis(facing, Vec3::Up()));
    k.Box({0, 4.0f, 7.8f}, {18, 0.3f, 2.6f}, Color::Rgb(40, 120, 200));
    for (float x : {-8.0f, -2.7f, 2.7f, 8.0f})
      k.Box({x, 2.0f, 8.9f}, {0.2f, 4.0f, 0.2f}, Color::Rgb(70, 75, 82));
    CityProps::AddSign(batch, pal, at + toward * 6.4f, facing, 12.0f, 1.3f, 4.3f, Color::Rgb(30, 150, 95),
                       {station.name});
  }
}

// Road distances from every road end to every other (metres), over the roads of the level file.
struct RoadGraph {
  std::vector<Vec3> nodes;
  std::vector<std::vector<float>> distance;

  explicit RoadGraph(const Data& data) {
    std::vector<std::vector<std::pair<std::size_t, float>>> edges;
    auto node = [&](const Vec3& p) {
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (std::hypot(nodes[i].x - p.x, nodes[i].z - p.z) < 1.0f) return i;
      }
      nodes.push_back(p);
      edges.emplace_back();
      return nodes.size() - 1;
    };
    for (const auto& road : data.roads) {
      if (road.points.size() < 2) continue;
      float length = 0.0f;
      for (std::size_t i = 1; i < road.points.size(); ++i)
        length += Vec3::Distance(road.points[i - 1], road.points[i]);
      const std::size_t a = node(road.points.front()), b = node(road.points.back());
      edges[a].push_back({b, length});
      edges[b].push_back({a, length});
    }
    const float inf = std::numeric_limits<float>::infinity();
    distance.assign(nodes.size(), std::vector<float>(nodes.size(), inf));
    for (std::size_t s = 0; s < nodes.size(); ++s) {
      // A few dozen nodes: the plain O(n²) search is plenty.
      std::vector<bool> done(nodes.size(), false);
      distance[s][s] = 0.0f;
      for (std::size_t round = 0; round < nodes.size(); ++round) {
        std::size_t u = nodes.size();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
          if (!done[i] && distance[s][i] < inf && (u == nodes.size() || distance[s][i] < distance[s][u]))
            u = i;
        }
        if (u == nodes.size()) break;
        done[u] = true;
        for (const auto& [v, w] : edges[u]) distance[s][v] = std::min(distance[s][v], distance[s][u] + w);
      }
    }
  }
  std::size_t Nearest(const Vec3& p) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      if (std::hypot(nodes[i].x - p.x, nodes[i].z - p.z) <
          std::hypot(nodes[best].x - p.x, nodes[best].z - p.z))
        best = i;
    }
    return best;
  }
};

std::string Kilometres(float metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(metres) / 1000.0);
  return text;
}

// Where a road crosses the edge of a town: a welcome sign for those coming in, and for those going
// out a sign with the other towns and how far they are by road. Traffic keeps left, so signs stand
// on the left of the way they face.
void TownSigns(StaticBatch& batch, const Data& data, const CityPalette& pal) {
  if (data.roads.empty()) return;
  const RoadGraph graph(data);
  for (std::size_t t = 0; t < data.towns.size(); ++t) {
    const auto& town = data.towns[t];
    const Color paint = pal.walls[(t * 2 + 1) % pal.walls.size()]->color;
    for (const auto& road : data.roads) {
      float along = 0.0f, total = 0.0f;
      for (std::size_t i = 1; i < road.points.size(); ++i)
        total += Vec3::Distance(road.points[i - 1], road.points[i]);
      for (std::size_t i = 1; i < road.points.size(); ++i) {
        const Vec3 a = road.points[i - 1], b = road.points[i];
        const float length = Vec3::Distance(a, b);
        const float da = std::hypot(a.x - town.centre.x, a.z - town.centre.z);
        const float db = std::hypot(b.x - town.centre.x, b.z - town.centre.z);
        if (!((da - kTownRadius) * (db - kTownRadius) < 0) || length <= 0.0f) {
          along += length;
          continue;
        }
        const float t01 = (kTownRadius - da) / (db - da);
        const Vec3 cross = a + (b - a) * t01;
        const bool outward = db > da;  // a→b leaves the town
        const Vec3 out = (outward ? b - a : a - b) * (1.0f / length);
        const Vec3 outsideEnd = outward ? road.points.back() : road.points.front();
        const float toEnd = outward ? total - along - length * t01 : along + length * t01;
        const Vec3 rightOfIncoming = RightOf(cross, cross - out);  // the left of one driving out
        const Vec3 inAt = cross - rightOfIncoming * (road.width * 0.5f + 3.0f);
        if (DistanceToRoads(inAt, data) > road.width * 0.5f + 1.5f)
          CityProps::AddSign(batch, pal, inAt, HeadingOf(out), 3.6f, 1.5f, 1.2f,
                             Color{paint.r * 0.8f, paint.g * 0.8f, paint.b * 0.8f, 1},
                             {"Welcome to", town.name});
        // Going out: the other towns by the shortest way along this road.
        std::vector<std::pair<float, std::string>> ahead;
        const std::size_t from = graph.Nearest(outsideEnd);
        for (const auto& other : data.towns) {
          if (&other == &town) continue;
          const float d = graph.distance[from][graph.Nearest(other.centre)] + toEnd;
          if (std::isfinite(d)) ahead.push_back({d, other.name});
        }
        std::sort(ahead.begin(), ahead.end());
        if (ahead.size() > 2) ahead.resize(2);
        if (ahead.empty()) continue;
        std::vector<std::string> lines;
        for (const auto& [d, name] : ahead) lines.push_back(name + " " + Kilometres(d));
        const Vec3 outAt = cross + out * 12.0f + rightOfIncoming * (road.width * 0.5f + 3.0f);
        if (DistanceToRoads(outAt, data) > road.width * 0.5f + 1.5f)
          CityProps::AddSign(batch, pal, outAt, HeadingOf(out * -1.0f), 4.4f,
                             0.7f * static_cast<float>(lines.size()), 1.4f, Color::Rgb(30, 110, 60), lines);
        along += length;
      }
    }
  }
}

}  // namespace

namespace {

// The distance across the ground from p to the nearest point of a road's line.
float DistanceToLine(const std::vector<Vec3>& points, const Vec3& p) {
  float best = 1e9f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 &a = points[i - 1], &b = points[i];
    const Vec3 on = Vec3::Lerp(a, b, Vec3::GroundSegmentParameter(p, a, b));
    best = std::min(best, std::hypot(p.x - on.x, p.z - on.z));
  }
  return best;
}

}  // namespace

Countryside::Roadside Countryside::RoadsideNear(const CityToCityLevelData& data, const Vec3& p) {
  const Data::Road* nearest = nullptr;
  float best = 1e9f;
  for (const auto& road : data.roads) {
    const float d = DistanceToLine(road.points, p);
    if (d < best) {
      best = d;
      nearest = &road;
    }
  }
  if (nearest == nullptr) return {};
  return {nearest->points, nearest->width * 0.5f, IsTownStreet(*nearest, data), IsBridge(*nearest)};
}

float Countryside::Roadside::HeightAt(const Vec3& p) const {
  if (points.size() < 2) return 0.0f;
  const float edge = DistanceToLine(points, p) - halfWidth;
  if (edge < 0.0f) return kAsphaltY;
  if (bridge) return 0.0f;
  if (townStreet) {
    if (edge < kStreetKerbWidth) return kStreetKerbY;
    if (edge <= kSidewalkOuter) return kSidewalkY;
  } else {
    if (edge < kShoulderWidth) return kShoulderY;
    if (edge <= kVergeOuter) return kVergeY;
  }
  return 0.0f;
}

engine::SceneObject& Countryside::Build(engine::Scene& scene, const CityPalette& pal, const Data& data) {
  SceneObject& land = scene.CreateObject("Land");
  // Cells of 150 m: the view holds about a dozen, so the land draws in about a dozen calls per
  // material while the cells out of view are skipped.
  StaticBatch batch(150.0f, 90.0f);
  for (const auto& m : {pal.lawn, pal.paving, pal.asphaltTexture, pal.laneMarking, pal.water})
    batch.SetOptions(m, {.castsShadow = false});
  batch.SetOptions(pal.contact, {.castsShadow = false, .contactShadow = true});
  Ground(land, batch, pal);
  Fields(batch, pal, data);
  SceneObject& roads = land.CreateChild("Roads");
  std::vector<Vec3> openings;
  for (const auto& level : data.levels) openings.push_back(level.stop.mark);
  const std::vector<Vec3> junctions = Junctions(data);
  RoadContext context{batch, pal, data, openings, junctions};
  for (const auto& road : data.roads) Road(roads, road, context);
  JunctionPatches(batch, pal, junctions);
  River(land, batch, data, pal);
  Houses(land, batch, data, pal);
  Trees(land, batch, data, pal);
  Stations(land, batch, data, pal);
  TownSigns(batch, data, pal);
  batch.Build(land, "Looks");
  return land;
}
