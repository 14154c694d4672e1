#include "scenes/CityProps.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/MeshKit.h"
#include "scenes/CityPalette.h"
#include "scenes/StaticBatch.h"

using engine::Color;
using engine::MeshKit;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

const Color kTrunk = Color::Rgb(105, 78, 55);
const Color kMetal = Color::Rgb(70, 75, 82);
const Color kLampGlow = Color::Rgb(255, 244, 200);
const Color kGlass = Color::Rgb(48, 62, 78);
const Color kShelterGlass = Color::Rgb(170, 200, 215);
const Color kTyre = Color::Rgb(28, 28, 30);
const Color kHub = Color::Rgb(170, 172, 178);
const Color kRoofGrey = Color::Rgb(120, 118, 115);
const Color kTiles = Color::Rgb(165, 80, 60);
const Color kDoor = Color::Rgb(95, 60, 40);
const Color kWood = Color::Rgb(160, 110, 65);

Quat Heading(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::Up());
}

Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

using Detail = StaticBatch::Detail;

MeshKit& Placed(StaticBatch& batch, const CityPalette::M& m, const Vec3& at, float heading,
                Detail detail = Detail::kAlways) {
  MeshKit& kit = batch.Kit(m, at, detail);
  kit.Place(at, Heading(heading));
  return kit;
}

// A flat roof with a parapet round its edge, at height h over a w x d outline.
void FlatRoof(MeshKit& k, float w, float h, float d) {
  k.Box({0, h + 0.05f, 0}, {w - 0.1f, 0.1f, d - 0.1f}, kRoofGrey, 0, MeshKit::kTop);
  const Color cap = Color::Rgb(200, 196, 188);
  k.Box({0, h + 0.35f, d * 0.5f - 0.15f}, {w, 0.7f, 0.3f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({0, h + 0.35f, -d * 0.5f + 0.15f}, {w, 0.7f, 0.3f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({w * 0.5f - 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, d - 0.6f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({-w * 0.5f + 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, d - 0.6f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
}

// A striped awning over the front, the width of the building.
void Awning(MeshKit& k, float w, float d, const Color& accent) {
  const int stripes = std::max(2, static_cast<int>(w / 1.0f));
  const float step = w / static_cast<float>(stripes);
  const float z0 = d * 0.5f, z1 = d * 0.5f + 1.6f, y0 = 3.9f, y1 = 3.2f;
  for (int i = 0; i < stripes; ++i) {
    const float x0 = -w * 0.5f + step * static_cast<float>(i), x1 = x0 + step;
    const Color c = i % 2 == 0 ? accent : Color::Rgb(245, 242, 235);
    // Top face sloping down and out, then the hanging valance.
    k.Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, c);
    k.Quad({x0, y1 - 0.35f, z1}, {x1, y1 - 0.35f, z1}, {x1, y1, z1}, {x0, y1, z1}, Shade(c, 0.9f));
  }
}

}  // namespace

void CityProps::AddBuilding(StaticBatch& batch, const CityPalette& pal, Building kind, const Vec3& centre,
                            const Vec3& size, float heading, const Color& wall, const Color& accent) {
  const float w = size.x, h = size.y, d = size.z;
  MeshKit& plain = Placed(batch, pal.plain, centre, heading);
  switch (kind) {
    case Building::kFlats: {
      Placed(batch, pal.facade, centre, heading).Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      FlatRoof(plain, w, h, d);
      plain.Box({w * 0.2f, h + 1.2f, -d * 0.15f}, {3.0f, 2.4f, 3.0f}, Shade(wall, 0.85f), 0,
                MeshKit::kAllFaces & ~MeshKit::kBottom);
      plain.Tube({-w * 0.25f, h, d * 0.2f}, 0.8f, 0.8f, 1.6f, kRoofGrey, 8);
      // Entrance: a door with a canopy.
      plain.Box({0, 1.2f, d * 0.5f + 0.05f}, {1.6f, 2.4f, 0.12f}, kDoor, 0, MeshKit::kFront);
      plain.Box({0, 2.6f, d * 0.5f + 0.5f}, {2.4f, 0.15f, 1.0f}, accent);
      break;
    }
    case Building::kShops: {
      Placed(batch, pal.shopfront, centre, heading)
          .Box({0, 2.0f, 0}, {w, 4.0f, d}, accent, 8.0f, MeshKit::kSides, 4.0f);
      Placed(batch, pal.facade, centre, heading)
          .Box({0, 4.0f + (h - 4.0f) * 0.5f, 0}, {w, h - 4.0f, d}, wall, 6.0f, MeshKit::kSides, 6.0f);
      plain.Box({0, 4.05f, 0}, {w + 0.3f, 0.25f, d + 0.3f}, Color::Rgb(225, 220, 210), 0,
                MeshKit::kAllFaces & ~MeshKit::kTop);
      Awning(plain, w, d, accent);
      FlatRoof(plain, w, h, d);
      break;
    }
    case Building::kHouse: {
      Placed(batch, pal.facade, centre, heading).Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      // The roof: a triangle across the width, run along the depth, overhanging a little.
      const float rise = std::min(w, d) * 0.35f;
      MeshKit& roof = Placed(batch, pal.plain, centre, heading);
      roof.Prism({{-w * 0.5f - 0.4f, h}, {w * 0.5f + 0.4f, h}, {0, h + rise}}, -d * 0.5f - 0.4f, d * 0.5f + 0.4f,
                 kTiles);
      roof.Box({w * 0.25f, h + rise * 0.7f, -d * 0.2f}, {0.8f, rise, 0.8f}, Color::Rgb(150, 100, 85));
      roof.Box({0, 1.15f, d * 0.5f + 0.05f}, {1.3f, 2.3f, 0.12f}, kDoor, 0, MeshKit::kFront);
      break;
    }
    case Building::kOffice: {
      Placed(batch, pal.office, centre, heading).Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      FlatRoof(plain, w, h, d);
      plain.Box({0, h + 1.5f, 0}, {w * 0.5f, 3.0f, d * 0.4f}, Shade(wall, 0.8f), 0,
                MeshKit::kAllFaces & ~MeshKit::kBottom);
      plain.Box({0, 1.4f, d * 0.5f + 0.05f}, {3.2f, 2.8f, 0.12f}, kGlass, 0, MeshKit::kFront);
      plain.Box({0, 3.0f, d * 0.5f + 0.8f}, {4.0f, 0.2f, 1.6f}, Shade(wall, 0.7f));
      break;
    }
  }
}

void CityProps::AddTree(StaticBatch& batch, const CityPalette& pal, const Vec3& at, int variant) {
  const float turn = static_cast<float>(variant * 47 % 360);
  MeshKit& k = Placed(batch, pal.plain, at, turn, Detail::kNear);
  // From afar the same tree in a third of the triangles.
  MeshKit& far = Placed(batch, pal.plain, at, turn, Detail::kFar);
  const float s = 0.85f + 0.1f * static_cast<float>(variant % 4);
  k.Tube({0, 0, 0}, 0.22f * s, 0.14f * s, 2.8f * s, kTrunk, 5);
  far.Tube({0, 0, 0}, 0.22f * s, 0.14f * s, 2.8f * s, kTrunk, 3);
  if (variant % 2 == 0) {
    const Color leaf = variant % 4 == 0 ? Color::Rgb(78, 150, 62) : Color::Rgb(96, 160, 58);
    k.Ellipsoid({0, 3.7f * s, 0}, Vec3{2.0f, 1.7f, 2.0f} * s, leaf, 7, 4);
    k.Ellipsoid({0.7f * s, 4.7f * s, -0.4f * s}, Vec3{1.3f, 1.1f, 1.3f} * s, Shade(leaf, 1.12f), 5, 3);
    far.Ellipsoid({0.2f * s, 3.9f * s, 0}, Vec3{2.1f, 1.9f, 2.1f} * s, leaf, 5, 3);
  } else {
    const Color needles = Color::Rgb(50, 115, 70);
    k.Tube({0, 1.5f * s, 0}, 1.7f * s, 0.0f, 2.8f * s, needles, 7);
    k.Tube({0, 3.0f * s, 0}, 1.25f * s, 0.0f, 2.6f * s, Shade(needles, 1.12f), 7);
    far.Tube({0, 1.5f * s, 0}, 1.7f * s, 0.0f, 4.1f * s, needles, 5);
  }
  AddContactShadow(batch, pal, at, 0, 3.6f * s, 3.6f * s, 0.5f);
}

void CityProps::AddLamp(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  Placed(batch, pal.plain, at, heading, Detail::kFar).Tube({0, 0, 0}, 0.1f, 0.06f, 5.2f, kMetal, 3);
  k.Tube({0, 0, 0}, 0.16f, 0.16f, 0.5f, kMetal, 6);
  k.Tube({0, 0.5f, 0}, 0.09f, 0.06f, 4.7f, kMetal, 6);
  k.Box({0, 5.15f, 0.6f}, {0.08f, 0.08f, 1.3f}, kMetal);
  k.Box({0, 5.12f, 1.25f}, {0.32f, 0.16f, 0.7f}, kMetal, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({0, 5.03f, 1.25f}, {0.26f, 0.02f, 0.6f}, kLampGlow, 0, MeshKit::kBottom);
}

void CityProps::AddBench(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  k.Box({0, 0.45f, 0}, {1.8f, 0.07f, 0.45f}, kWood);
  k.Box({0, 0.75f, -0.22f}, {1.8f, 0.35f, 0.06f}, kWood);
  for (float x : {-0.75f, 0.75f}) {
    k.Box({x, 0.22f, 0}, {0.07f, 0.44f, 0.42f}, kMetal, 0, MeshKit::kSides);
    k.Box({x, 0.6f, -0.22f}, {0.06f, 0.35f, 0.06f}, kMetal, 0, MeshKit::kSides);
  }
}

void CityProps::AddCar(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading,
                       const Color& paint) {
  // The body and cabin are seen from anywhere; wheels, lights and bumpers only near.
  MeshKit& shell = batch.Kit(pal.plain, at);
  // Side outlines are drawn with x along the car and extruded across it.
  shell.Place(at, Heading(heading) * Quat::AngleAxis(-90.0f, Vec3::Up()));
  shell.Prism({{-2.2f, 0.32f}, {2.2f, 0.32f}, {2.25f, 0.72f}, {2.0f, 0.95f}, {-2.1f, 1.0f}, {-2.25f, 0.78f}},
              -0.88f, 0.88f, paint);
  shell.Prism({{-1.45f, 0.97f}, {0.9f, 0.95f}, {0.25f, 1.42f}, {-1.2f, 1.44f}}, -0.76f, 0.76f, kGlass);
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  k.Box({0, 1.46f, -0.5f}, {1.5f, 0.05f, 1.35f}, paint, 0, MeshKit::kTop | MeshKit::kSides);
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.4f}) {
      const float out = x < 0 ? -1.0f : 1.0f;
      k.Tube({x - out * 0.11f, 0.34f, z}, 0.34f, 0.34f, 0.22f, kTyre, 10, MeshKit::Axis::kX);
      k.Tube({x + out * 0.11f - (out < 0 ? 0.0f : 0.02f), 0.34f, z}, 0.18f, 0.18f, 0.02f, kHub, 8,
             MeshKit::Axis::kX);
    }
    k.Box({x * 0.75f, 0.72f, 2.23f}, {0.35f, 0.14f, 0.05f}, Color::Rgb(250, 245, 220), 0, MeshKit::kFront);
    k.Box({x * 0.78f, 0.78f, -2.23f}, {0.3f, 0.14f, 0.05f}, Color::Rgb(200, 30, 30), 0, MeshKit::kBack);
  }
  k.Box({0, 0.45f, 2.24f}, {1.6f, 0.18f, 0.08f}, Color::Rgb(60, 60, 64));
  k.Box({0, 0.45f, -2.24f}, {1.6f, 0.18f, 0.08f}, Color::Rgb(60, 60, 64));
  AddContactShadow(batch, pal, at, heading, 2.2f, 4.9f, 0.6f);
}

void CityProps::AddShelter(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  MeshKit& k = Placed(batch, pal.plain, at, heading);
  const Color frame = Color::Rgb(60, 66, 76);
  const Color roof = Color::Rgb(40, 120, 200);
  // Its length runs across heading, its open side toward it.
  for (float x : {-2.4f, 2.4f}) {
    for (float z : {-0.7f, 0.7f}) k.Box({x, 1.25f, z}, {0.08f, 2.5f, 0.08f}, frame, 0, MeshKit::kSides);
  }
  k.Box({0, 2.62f, 0}, {5.2f, 0.14f, 1.9f}, roof);
  k.Box({0, 2.72f, 0}, {5.3f, 0.06f, 2.0f}, Shade(roof, 0.8f), 0, MeshKit::kTop | MeshKit::kSides);
  k.Box({0, 1.3f, -0.72f}, {4.8f, 2.2f, 0.04f}, kShelterGlass);
  k.Box({-2.4f, 1.3f, 0}, {0.04f, 2.2f, 1.3f}, kShelterGlass);
  // Advertising panel at the far end, lit from within.
  k.Box({2.4f, 1.3f, 0}, {0.12f, 1.8f, 1.2f}, Color::Rgb(250, 215, 90));
  k.Box({0, 0.5f, -0.45f}, {3.2f, 0.06f, 0.4f}, kWood);
  for (float x : {-1.4f, 1.4f}) k.Box({x, 0.25f, -0.45f}, {0.06f, 0.5f, 0.35f}, frame, 0, MeshKit::kSides);
  // The stop sign on its pole by the kerb, showing a bus to the road both ways.
  k.Tube({3.2f, 0, 0.8f}, 0.05f, 0.05f, 3.0f, kMetal, 6);
  MeshKit& sign = batch.Kit(pal.stopSign, at);
  sign.Place(at, Heading(heading));
  sign.Tube({3.2f, 2.75f, 0.75f}, 0.35f, 0.35f, 0.1f, Color::White(), 16, MeshKit::Axis::kZ);
  AddContactShadow(batch, pal, at, heading, 5.6f, 2.6f, 0.45f);
}

void CityProps::AddContactShadow(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading,
                                 float width, float length, float strength) {
  MeshKit& k = Placed(batch, pal.contact, at, heading, Detail::kNear);
  const float x = width * 0.5f, z = length * 0.5f, y = 0.03f;
  k.Quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, Color{1, 1, 1, strength});
}
