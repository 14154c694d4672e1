/*
 * Builds street props, road surfaces and signs out of boxes, tubes, prisms and quads. Most Add
 * methods ask the StaticBatch for a mesh kit by material, position and detail level, set the kit's
 * placement, and then write shapes in the prop's own frame, with the foot at y = 0 and the front
 * toward +z. Strips, dashes and flat rectangles work in world coordinates instead and reset the
 * placement to the origin. A kit carries one placement at a time, so it has to be set before the
 * shapes that depend on it. The Build methods write into kits supplied by the caller, and AddCone
 * reuses one of them to put its result into a batch.
 */
#include "scenes/CityProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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

// Scales the colour channels and keeps alpha, so a translucent colour stays as translucent.
// Factors above 1 brighten, as for the upper foliage at 1.12, and nothing is clamped here.
Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

using Detail = StaticBatch::Detail;

// The position serves twice: it picks the kit in the batch and becomes the origin of the shapes
// that follow. With the default detail the shapes show at any distance; a prop that passes kNear
// needs a kFar counterpart, or it disappears from afar.
MeshKit& Placed(StaticBatch& batch, const CityPalette::M& m, const Vec3& at, float heading,
                Detail detail = Detail::kAlways) {
  MeshKit& kit = batch.Kit(m, at, detail);
  kit.Place(at, Heading(heading));
  return kit;
}

// From afar the same roof as its parapet's outer faces and one top: the parapet's inside and the
// roof's floor are seen only from above, and only from near.
void FarFlatRoof(MeshKit& k, float w, float h, float d) {
  // The sides run from h to h + 0.7, the same outline as the near parapet. The top below ends at h
  // + 0.7 as well, so the silhouette keeps its height when the detail level changes.
  k.Box({0, h + 0.35f, 0}, {w, 0.7f, d}, Color::Rgb(200, 196, 188), 0, MeshKit::kSides);
  k.Box({0, h + 0.65f, 0}, {w - 0.1f, 0.1f, d - 0.1f}, kRoofGrey, 0, MeshKit::kTop);
}

// A flat roof with a parapet round its edge, at height h over a w x d outline.
void FlatRoof(MeshKit& k, float w, float h, float d) {
  k.Box({0, h + 0.05f, 0}, {w - 0.1f, 0.1f, d - 0.1f}, kRoofGrey, 0, MeshKit::kTop);
  const Color cap = Color::Rgb(200, 196, 188);
  // The front and back pieces take the full width, and the side pieces are 0.6 shorter than the
  // depth to fit between them: a depth of 12 gives sides 11.4 long. Without that the corners would
  // hold overlapping faces. The undersides are left out because they rest on the wall tops at h.
  k.Box({0, h + 0.35f, d * 0.5f - 0.15f}, {w, 0.7f, 0.3f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({0, h + 0.35f, -d * 0.5f + 0.15f}, {w, 0.7f, 0.3f}, cap, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({w * 0.5f - 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, d - 0.6f}, cap, 0,
        MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({-w * 0.5f + 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, d - 0.6f}, cap, 0,
        MeshKit::kAllFaces & ~MeshKit::kBottom);
}

// A striped awning over the front, the width of the building.
void Awning(MeshKit& k, float w, float d, const Color& accent) {
  // One stripe for each whole metre, at least two, then stretched to fill the front exactly: a
  // width of 7.5 gives 7 stripes of about 1.07 m. Stripes with an even index take the accent, so
  // an odd count ends in the accent on both sides.
  const int stripes = std::max(2, static_cast<int>(w / 1.0f));
  const float step = w / static_cast<float>(stripes);
  const float z0 = d * 0.5f, z1 = d * 0.5f + 1.6f, y0 = 3.9f, y1 = 3.2f;
  for (int i = 0; i < stripes; ++i) {
    const float x0 = -w * 0.5f + step * static_cast<float>(i), x1 = x0 + step;
    const Color c = i % 2 == 0 ? accent : Color::Rgb(245, 242, 235);
    // Top face sloping down and out, then the hanging valance.
    k.Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, c);
    // The valance hangs from the outer edge at 3.2 down to 2.85. The order of the corners decides
    // which way a quad faces, and here it faces outward.
    k.Quad({x0, y1 - 0.35f, z1}, {x1, y1 - 0.35f, z1}, {x1, y1, z1}, {x0, y1, z1}, Shade(c, 0.9f));
  }
}

}  // namespace

void CityProps::AddBuilding(StaticBatch& batch, const CityPalette& pal, Building kind, const Vec3& centre,
                            const Vec3& size, float heading, const Color& wall, const Color& accent) {
  const float w = size.x, h = size.y, d = size.z;
  // Holds the parts that show at any distance, such as doors, canopies and roof housings. The two
  // roof kits share its frame, so one set of local coordinates fits all three.
  MeshKit& plain = Placed(batch, pal.plain, centre, heading);
  // Roofs: in full near by, lighter from afar (see FarFlatRoof).
  MeshKit& roofNear = Placed(batch, pal.plain, centre, heading, Detail::kNear);
  MeshKit& roofFar = Placed(batch, pal.plain, centre, heading, Detail::kFar);
  // Writes the same roof to both detail levels. Calling only one of the two functions would leave
  // the building open at the top either near by or from afar.
  auto flatRoof = [&] {
    FlatRoof(roofNear, w, h, d);
    FarFlatRoof(roofFar, w, h, d);
  };
  switch (kind) {
    case Building::kFlats: {
      Placed(batch, pal.facade, centre, heading)
          .Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      flatRoof();
      // The housing is 2.4 tall and centred at h + 1.2, so it stands exactly on the wall tops, and
      // its hidden underside is left out. It rises well above the 0.7 parapet and therefore counts
      // for the skyline.
      plain.Box({w * 0.2f, h + 1.2f, -d * 0.15f}, {3.0f, 2.4f, 3.0f}, Shade(wall, 0.85f), 0,
                MeshKit::kAllFaces & ~MeshKit::kBottom);
      // The near and far tubes must keep the same position, radius and height; only the number of
      // sides drops, from 8 to 5.
      roofNear.Tube({-w * 0.25f, h, d * 0.2f}, 0.8f, 0.8f, 1.6f, kRoofGrey, 8);
      roofFar.Tube({-w * 0.25f, h, d * 0.2f}, 0.8f, 0.8f, 1.6f, kRoofGrey, 5);
      // Entrance: a door with a canopy.
      plain.Box({0, 1.2f, d * 0.5f + 0.05f}, {1.6f, 2.4f, 0.12f}, kDoor, 0, MeshKit::kFront);
      plain.Box({0, 2.6f, d * 0.5f + 0.5f}, {2.4f, 0.15f, 1.0f}, accent);
      break;
    }
    case Building::kShops: {
      // The ground storey is fixed at 4 m and the upper box takes the rest, centred halfway
      // between 4 and h. For h = 13 it is 9 m tall with its centre at 8.5. The height has to be
      // more than 4, or nothing is left for the upper box.
      Placed(batch, pal.shopfront, centre, heading)
          .Box({0, 2.0f, 0}, {w, 4.0f, d}, accent, 8.0f, MeshKit::kSides, 4.0f);
      Placed(batch, pal.facade, centre, heading)
          .Box({0, 4.0f + (h - 4.0f) * 0.5f, 0}, {w, h - 4.0f, d}, wall, 6.0f, MeshKit::kSides, 6.0f);
      // The ledge covers the seam at y = 4 where the two facade materials meet, standing 0.15 out
      // from the walls all round.
      plain.Box({0, 4.05f, 0}, {w + 0.3f, 0.25f, d + 0.3f}, Color::Rgb(225, 220, 210), 0,
                MeshKit::kAllFaces & ~MeshKit::kTop);
      Awning(plain, w, d, accent);
      flatRoof();
      break;
    }
    case Building::kHouse: {
      Placed(batch, pal.facade, centre, heading)
          .Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      // The roof: a triangle across the width, run along the depth, overhanging a little.
      const float rise = std::min(w, d) * 0.35f;
      // The rise comes from the shorter side, so a long house doesn't get a towering roof: 10 x 8
      // gives 2.8. The outline is drawn in x and y and extruded along z, with 0.4 of overhang on
      // each side and at both ends.
      MeshKit& roof = Placed(batch, pal.plain, centre, heading);
      roof.Prism({{-w * 0.5f - 0.4f, h}, {w * 0.5f + 0.4f, h}, {0, h + rise}}, -d * 0.5f - 0.4f,
                 d * 0.5f + 0.4f, kTiles);
      // The chimney spans from 0.2 to 1.2 of the rise above h. Its foot is buried in the slope,
      // which is about half the rise high at this x, and its top clears the ridge.
      roof.Box({w * 0.25f, h + rise * 0.7f, -d * 0.2f}, {0.8f, rise, 0.8f}, Color::Rgb(150, 100, 85));
      roof.Box({0, 1.15f, d * 0.5f + 0.05f}, {1.3f, 2.3f, 0.12f}, kDoor, 0, MeshKit::kFront);
      break;
    }
    case Building::kOffice: {
      Placed(batch, pal.office, centre, heading)
          .Box({0, h * 0.5f, 0}, size, wall, 6.0f, MeshKit::kSides, 6.0f);
      flatRoof();
      // Half of the 3 m height is added to h so that the plant room stands on the wall tops, which
      // is why its underside can be left out.
      plain.Box({0, h + 1.5f, 0}, {w * 0.5f, 3.0f, d * 0.4f}, Shade(wall, 0.8f), 0,
                MeshKit::kAllFaces & ~MeshKit::kBottom);
      plain.Box({0, 1.4f, d * 0.5f + 0.05f}, {3.2f, 2.8f, 0.12f}, kGlass, 0, MeshKit::kFront);
      plain.Box({0, 3.0f, d * 0.5f + 0.8f}, {4.0f, 0.2f, 1.6f}, Shade(wall, 0.7f));
      break;
    }
  }
}

void CityProps::AddTree(StaticBatch& batch, const CityPalette& pal, const Vec3& at, int variant) {
  // Trees are varied without any random numbers, so the same variant gives the same tree each
  // time. As 47 and 360 share no factor, the turn repeats only after 360 variants; variant 10 is
  // turned by 110 degrees.
  const float turn = static_cast<float>(variant * 47 % 360);
  MeshKit& k = Placed(batch, pal.plain, at, turn, Detail::kNear);
  // From afar the same tree in a third of the triangles.
  MeshKit& far = Placed(batch, pal.plain, at, turn, Detail::kFar);
  // Four sizes in turn: 0.85, 0.95, 1.05 and 1.15. Since parity also picks the kind, even variants
  // use the first and third size and odd ones the second and fourth.
  const float s = 0.85f + 0.1f * static_cast<float>(variant % 4);
  // The trunk ends at 2.8 s, inside a crown that starts at 2.0 s or, for a conifer, at 1.5 s, so
  // its open end stays hidden.
  k.Tube({0, 0, 0}, 0.22f * s, 0.14f * s, 2.8f * s, kTrunk, 5);
  far.Tube({0, 0, 0}, 0.22f * s, 0.14f * s, 2.8f * s, kTrunk, 3);
  if (variant % 2 == 0) {
    const Color leaf = variant % 4 == 0 ? Color::Rgb(78, 150, 62) : Color::Rgb(96, 160, 58);
    k.Ellipsoid({0, 3.7f * s, 0}, Vec3{2.0f, 1.7f, 2.0f} * s, leaf, 7, 4);
    k.Ellipsoid({0.7f * s, 4.7f * s, -0.4f * s}, Vec3{1.3f, 1.1f, 1.3f} * s, Shade(leaf, 1.12f), 5, 3);
    // One ellipsoid stands in for two. It reaches from 2.0 s to 5.8 s, exactly the bottom of the
    // lower near one and the top of the upper one, so the tree doesn't change height when the
    // detail switches. Keep these numbers in step.
    far.Ellipsoid({0.2f * s, 3.9f * s, 0}, Vec3{2.1f, 1.9f, 2.1f} * s, leaf, 5, 3);
  } else {
    const Color needles = Color::Rgb(50, 115, 70);
    k.Tube({0, 1.5f * s, 0}, 1.7f * s, 0.0f, 2.8f * s, needles, 7);
    k.Tube({0, 3.0f * s, 0}, 1.25f * s, 0.0f, 2.6f * s, Shade(needles, 1.12f), 7);
    // A single cone from 1.5 s to 5.6 s covers the span of the two stacked near cones, 1.5 s to
    // 4.3 s and 3.0 s to 5.6 s.
    far.Tube({0, 1.5f * s, 0}, 1.7f * s, 0.0f, 4.1f * s, needles, 5);
  }
  // The patch is square, so the tree's turn doesn't matter and heading 0 will do.
  AddContactShadow(batch, pal, at, 0, 3.6f * s, 3.6f * s, 0.5f);
}

void CityProps::AddLamp(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  // From afar the lamp is one three-sided pole without arm or head, but it keeps the full height
  // of 5.2 that the near foot and pole reach together (0.5 + 4.7).
  Placed(batch, pal.plain, at, heading, Detail::kFar).Tube({0, 0, 0}, 0.1f, 0.06f, 5.2f, kMetal, 3);
  k.Tube({0, 0, 0}, 0.16f, 0.16f, 0.5f, kMetal, 6);
  k.Tube({0, 0.5f, 0}, 0.09f, 0.06f, 4.7f, kMetal, 6);
  k.Box({0, 5.15f, 0.6f}, {0.08f, 0.08f, 1.3f}, kMetal);
  // The underside is left open because the glow panel below takes its place. That panel's lower
  // face lies at 5.02, just under the housing's edge at 5.04. It is only a pale colour; no light
  // source is added here.
  k.Box({0, 5.12f, 1.25f}, {0.32f, 0.16f, 0.7f}, kMetal, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({0, 5.03f, 1.25f}, {0.26f, 0.02f, 0.6f}, kLampGlow, 0, MeshKit::kBottom);
}

void CityProps::AddBench(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  // The bench has near detail only and is not drawn from afar.
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  k.Box({0, 0.45f, 0}, {1.8f, 0.07f, 0.45f}, kWood);
  k.Box({0, 0.75f, -0.22f}, {1.8f, 0.35f, 0.06f}, kWood);
  for (float x : {-0.75f, 0.75f}) {
    // The legs end at 0.44, inside the seat board that starts at 0.415, so their tops can't be
    // seen and only the sides are drawn.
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
  // After the quarter turn the outline's +x is the front of the car. The outline is widest at 0.72
  // in front and 0.78 at the back, the heights where the lamps sit.
  shell.Prism({{-2.2f, 0.32f}, {2.2f, 0.32f}, {2.25f, 0.72f}, {2.0f, 0.95f}, {-2.1f, 1.0f}, {-2.25f, 0.78f}},
              -0.88f, 0.88f, paint);
  // The cabin's base lies one to two centimetres below the top of the body, so no gap shows along
  // the windows.
  shell.Prism({{-1.45f, 0.97f}, {0.9f, 0.95f}, {0.25f, 1.42f}, {-1.2f, 1.44f}}, -0.76f, 0.76f, kGlass);
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  // The cabin is one glass-coloured solid, and this thin panel lays a painted roof over it. Being
  // near detail, it is absent from afar.
  k.Box({0, 1.46f, -0.5f}, {1.5f, 0.05f, 1.35f}, paint, 0, MeshKit::kTop | MeshKit::kSides);
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.4f}) {
      const float out = x < 0 ? -1.0f : 1.0f;
      k.Tube({x - out * 0.11f, 0.34f, z}, 0.34f, 0.34f, 0.22f, kTyre, 10, MeshKit::Axis::kX);
      k.Tube({x + out * 0.11f - (out < 0 ? 0.0f : 0.02f), 0.34f, z}, 0.18f, 0.18f, 0.02f, kHub, 8,
             MeshKit::Axis::kX);
    }
    // The lamp faces end at 2.255 front and back, 5 mm outside the body's furthest points at 2.25.
    // A change to the body outline has to carry these along, or the lamps sink into the paint.
    k.Box({x * 0.75f, 0.72f, 2.23f}, {0.35f, 0.14f, 0.05f}, Color::Rgb(250, 245, 220), 0, MeshKit::kFront);
    k.Box({x * 0.78f, 0.78f, -2.23f}, {0.3f, 0.14f, 0.05f}, Color::Rgb(200, 30, 30), 0, MeshKit::kBack);
  }
  k.Box({0, 0.45f, 2.24f}, {1.6f, 0.18f, 0.08f}, Color::Rgb(60, 60, 64));
  k.Box({0, 0.45f, -2.24f}, {1.6f, 0.18f, 0.08f}, Color::Rgb(60, 60, 64));
  // Slightly larger than the body, which is 1.76 wide and 4.5 long, so that the patch shows round
  // its edges.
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
  // The back and the far side are framed panes: a kick rail, a top rail and mullions, so the glass
  // reads as glass from the pavement as well as from the road.
  k.Box({0, 0.12f, -0.72f}, {4.8f, 0.24f, 0.06f}, frame, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  // The ends and the top of this rail are left out; the underside is kept because it can be seen
  // from inside the shelter.
  k.Box({0, 2.45f, -0.72f}, {4.8f, 0.08f, 0.06f}, frame, 0,
        MeshKit::kFront | MeshKit::kBack | MeshKit::kBottom);
  for (float x : {-0.8f, 0.8f}) k.Box({x, 1.34f, -0.72f}, {0.06f, 2.2f, 0.06f}, frame, 0, MeshKit::kSides);
  k.Box({-2.4f, 0.12f, 0}, {0.06f, 0.24f, 1.3f}, frame, 0, MeshKit::kAllFaces & ~MeshKit::kBottom);
  k.Box({-2.4f, 2.45f, 0}, {0.06f, 0.08f, 1.3f}, frame, 0,
        MeshKit::kRight | MeshKit::kLeft | MeshKit::kBottom);
  MeshKit& glass = Placed(batch, pal.shelterGlass, at, heading);
  // Each pane drawn once from either side; a pale band across them marks the glass at eye height.
  const std::uint8_t bothWays = MeshKit::kFront | MeshKit::kBack;
  // The back wall lies across z and the end wall across x, so each needs its own pair of faces.
  // The thin edges of the panes are not drawn.
  const std::uint8_t acrossWays = MeshKit::kRight | MeshKit::kLeft;
  // The pane starts at 0.24, where the kick rail ends, and reaches 2.42, just inside the top rail
  // that begins at 2.41.
  glass.Box({0, 1.33f, -0.72f}, {4.8f, 2.18f, 0.02f}, kShelterGlass, 0, bothWays);
  glass.Box({-2.4f, 1.33f, 0}, {0.02f, 2.18f, 1.3f}, kShelterGlass, 0, acrossWays);
  // The band belongs to the opaque kit and is 0.03 thick against the glass's 0.02. It therefore
  // stands 5 mm out on either side instead of sharing a plane with the pane, which would flicker.
  k.Box({0, 1.55f, -0.72f}, {4.8f, 0.07f, 0.03f}, Color::Rgb(235, 240, 245), 0, bothWays);
  // Advertising panel at the far end, lit from within: a framed poster on either face.
  k.Box({2.4f, 1.3f, 0}, {0.12f, 1.8f, 1.2f}, frame);
  for (float side : {-1.0f, 1.0f}) {
    // The layers step outward from the panel's face at 0.06: the poster's outer face lies at 0.07
    // and its shapes at 0.075. Multiplying by side mirrors the same steps to the other face.
    const float x = 2.4f + side * 0.065f;
    k.Box({x, 1.3f, 0}, {0.01f, 1.6f, 1.0f}, Color::Rgb(250, 215, 90), 0, acrossWays);
    k.Box({x + side * 0.005f, 1.55f, 0.1f}, {0.01f, 0.55f, 0.55f}, Color::Rgb(230, 80, 60), 0, acrossWays);
    k.Box({x + side * 0.005f, 0.85f, 0}, {0.01f, 0.12f, 0.8f}, Color::Rgb(40, 60, 110), 0, acrossWays);
  }
  k.Box({0, 0.5f, -0.45f}, {3.2f, 0.06f, 0.4f}, kWood);
  for (float x : {-1.4f, 1.4f}) k.Box({x, 0.25f, -0.45f}, {0.06f, 0.5f, 0.35f}, frame, 0, MeshKit::kSides);
  // The stop sign on its pole by the kerb, showing a bus to the road both ways.
  k.Tube({3.2f, 0, 0.8f}, 0.05f, 0.05f, 3.0f, kMetal, 6);
  // The sign uses its own material but the shelter's position and heading, so the offset of 3.2
  // and the pole's coordinates above mean the same place in both kits. The disc runs from z = 0.75
  // to 0.85, centred on the pole at 0.8.
  MeshKit& sign = batch.Kit(pal.stopSign, at);
  sign.Place(at, Heading(heading));
  sign.Tube({3.2f, 2.75f, 0.75f}, 0.35f, 0.35f, 0.1f, Color::White(), 16, MeshKit::Axis::kZ);
  // Light comes through the glass: only its frame and roof throw a shadow.
  batch.SetOptions(pal.shelterGlass, {.castsShadow = false});
  AddContactShadow(batch, pal, at, heading, 5.6f, 2.6f, 0.45f);
}

void CityProps::AddContactShadow(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading,
                                 float width, float length, float strength) {
  MeshKit& k = Placed(batch, pal.contact, at, heading, Detail::kNear);
  // The patch floats 0.03 above the given foot, since a quad level with the ground would flicker
  // against it. Strength goes into alpha alone; the white tint leaves the look to the material.
  const float x = width * 0.5f, z = length * 0.5f, y = 0.03f;
  k.Quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, Color{1, 1, 1, strength});
}

namespace {

// Points along the line in the ground plane, with the unit right-hand side of each point's bend
// (mitred: the average of the neighbouring pieces' sides, lengthened so the band keeps its width).
struct Rail {
  // Ground points with y set to 0 and near repeats dropped, so there may be fewer of them than in
  // the input line. Both vectors have the same length and share their index.
  std::vector<Vec3> at;
  // Not of unit length at a bend: 1 on a straight run, up to 2 at a sharp corner. Multiplying by a
  // lateral offset gives the corner point directly.
  std::vector<Vec3> side;
};

Vec3 Flat(const Vec3& v) {
  return {v.x, 0.0f, v.z};
}

// A direction of +z gives +x. A direction with no length in the ground plane falls back to +x,
// which avoids a division by zero.
Vec3 RightOf(const Vec3& d) {
  const float l = std::hypot(d.x, d.z);
  return l > 1e-6f ? Vec3{d.z / l, 0, -d.x / l} : Vec3{1, 0, 0};
}

Rail Mitred(const std::vector<Vec3>& line) {
  Rail r;
  for (const Vec3& p : line) {
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved more than a millimetre.
    if (r.at.empty() || std::hypot(p.x - r.at.back().x, p.z - r.at.back().z) > 1e-3f) r.at.push_back(Flat(p));
  }
  const std::size_t n = r.at.size();
  // A single point has no direction, so the result is empty and AddStrip draws nothing.
  if (n < 2) return {};
  for (std::size_t i = 0; i < n; ++i) {
    // The first and last points have one neighbouring piece only, which stands in for both. Their
    // sides come out square to the line.
    const Vec3 before = i > 0 ? r.at[i] - r.at[i - 1] : r.at[1] - r.at[0];
    const Vec3 after = i + 1 < n ? r.at[i + 1] - r.at[i] : before;
    const Vec3 in = RightOf(before), out = RightOf(after);
    Vec3 m = in + out;
    const float len = std::hypot(m.x, m.z);
    // On a full reversal the two sides cancel out and have no average, so the incoming side is
    // used.
    m = len > 1e-6f ? m * (1.0f / len) : in;
    // This is the cosine of half the turn. A right-angle bend gives 0.707 and a side 1.414 long,
    // which keeps the band's width. The floor of 0.5 is reached at a turn of 120 degrees; beyond
    // it the corner stops growing and the band narrows there instead of shooting out in a long
    // spike.
    const float cos = std::max(0.5f, m.x * in.x + m.z * in.z);
    r.side.push_back(m * (1.0f / cos));
  }
  return r;
}

// 5 x 7 capitals and digits for road signs: one row per entry, bit 4 the left column.
struct Glyph {
  char c;
  std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {'-', {0, 0, 0, 14, 0, 0, 0}},
};

// Folds lower case into capitals, which lets a text such as "Bus depot" work. Returns null for
// anything not in the table, the space included, so callers must check; otherwise the pointer is
// into the constant table.
const Glyph* GlyphOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Text on the board's face (z = face, facing +z), centred at x = 0, its cells `cell` metres
// square, the bottom of the letters at y0. Each row's lit cells become one quad per run.
void Lettering(MeshKit& k, const std::string& text, float cell, float y0, float face, const Color& c) {
  const float advance = cell * 6.0f;
  // Each letter takes 5 cells and a gap of one, and the last gap is taken off: 9 characters are 53
  // cells wide.
  const float width = advance * static_cast<float>(text.size()) - cell;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = GlyphOf(text[i]);
    // A character without a glyph still uses up its place, because the position is worked out from
    // the index. That is how spaces appear.
    if (g == nullptr) continue;
    // Seen from the front the board's +x is to the viewer's left, so the text runs toward -x.
    const float left = width * 0.5f - advance * static_cast<float>(i);
    for (int row = 0; row < 7; ++row) {
      // Row 0 is the top of the letter, so it ends 7 cells above y0 and the rows count downward.
      const float top = y0 + cell * static_cast<float>(7 - row), bottom = top - cell;
      for (int col = 0; col < 5;) {
        if (!(g->rows[row] & (16 >> col))) {
          ++col;
          continue;
        }
        int end = col;
        while (end < 5 && (g->rows[row] & (16 >> end))) ++end;
        const float x0 = left - cell * static_cast<float>(col), x1 = left - cell * static_cast<float>(end);
        k.Quad({x1, bottom, face}, {x0, bottom, face}, {x0, top, face}, {x1, top, face}, c);
        // Continues after the run. The end is at least one past the column, as the bit there was
        // found set, so the loop always moves on.
        col = end;
      }
    }
  }
}

}  // namespace

void CityProps::AddStrip(StaticBatch& batch, const std::shared_ptr<engine::Material>& material,
                         const std::vector<Vec3>& line, float from, float to, float y, const Color& tint,
                         float tile) {
  const Rail r = Mitred(line);
  // Neighbouring pieces use the same point and the same side at their shared index, so their
  // corners coincide. The offset from must be less than to; swapping them turns the faces down.
  for (std::size_t i = 1; i < r.at.size(); ++i) {
    const Vec3 a = r.at[i - 1], b = r.at[i];
    // Each piece picks its kit by its own midpoint, so a long road is filed along its length and
    // not under one position.
    MeshKit& k = batch.Kit(material, (a + b) * 0.5f);
    // The points are already in world coordinates. A placement left on the kit by an earlier prop
    // would shift them.
    k.Place({0, 0, 0});
    const Vec3 up{0, y, 0};
    // The far end is the quad's bottom edge, so that its face points up.
    k.Quad(b + r.side[i] * from + up, b + r.side[i] * to + up, a + r.side[i - 1] * to + up,
           a + r.side[i - 1] * from + up, tint, tile);
  }
}

void CityProps::FlatRect(MeshKit& k, float x0, float z0, float x1, float z1, float y, const Color& c,
                         float tile) {
  // This overwrites the kit's placement and doesn't restore it, so a caller has to place the kit
  // again before adding shapes in a local frame. For the face to point up, x0 must be below x1 and
  // z0 below z1.
  k.Place({0, 0, 0});
  k.Quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, c, tile);
}

void CityProps::AddDashes(StaticBatch& batch, const std::shared_ptr<engine::Material>& material,
                          const std::vector<Vec3>& line, float lateral, float width, float dash, float gap,
                          float y, const Color& tint) {
  // Keeps the rhythm across bends. With dash 3 and gap 3, a piece 10 long ends 4 into the pattern;
  // the next starts at -4, its first dash falls wholly before the start and is dropped, and paint
  // resumes at 2, after the rest of the gap.
  float carried = 0.0f;  // how far into the pattern the next piece starts
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vec3 a = Flat(line[i - 1]), b = Flat(line[i]);
    const float length = std::hypot(b.x - a.x, b.z - a.z);
    if (length < 1e-3f) continue;
    const Vec3 dir = (b - a) * (1.0f / length);
    const Vec3 side = RightOf(dir);
    // The sum of dash and gap must be more than zero, or this loop never advances.
    for (float s = -carried; s < length; s += dash + gap) {
      const float s0 = std::max(s, 0.0f), s1 = std::min(s + dash, length);
      // Drops slivers under 5 cm and also the negative spans left when a dash lies entirely before
      // the piece's start.
      if (s1 - s0 < 0.05f) continue;
      const Vec3 p = a + dir * s0 + side * lateral, q = a + dir * s1 + side * lateral;
      MeshKit& k = batch.Kit(material, p);
      k.Place({0, 0, 0});
      const Vec3 up{0, y, 0}, w = side * (width * 0.5f);
      k.Quad(q - w + up, q + w + up, p + w + up, p - w + up, tint);
    }
    carried = std::fmod(carried + length, dash + gap);
  }
}

void CityProps::AddCrashBarrier(StaticBatch& batch, const CityPalette& pal, const Vec3& a, const Vec3& b) {
  const Vec3 d = Flat(b - a);
  const float length = std::hypot(d.x, d.z);
  if (length < 0.1f) return;
  // Takes x before z because heading 0 faces +z: a line toward +x gives 90. The factor turns
  // radians into degrees. In the resulting frame z runs from a to b.
  const float heading = std::atan2(d.x, d.z) * 57.29578f;
  // The height is dropped, so the barrier stands at y = 0 whatever the ends' own y.
  const Vec3 mid = Flat((a + b) * 0.5f);
  MeshKit& rail = Placed(batch, pal.plain, mid, heading);
  const Color steel = Color::Rgb(188, 192, 198);
  // The beam: a face toward each side, with a darker groove along the middle.
  rail.Box({0, 0.65f, 0}, {0.06f, 0.32f, length}, steel, 0,
           MeshKit::kAllFaces & ~MeshKit::kFront & ~MeshKit::kBack);
  // The dark strip is 0.08 thick against the beam's 0.06, so it stands 1 cm out on each side and
  // isn't hidden in the steel.
  rail.Box({0, 0.65f, 0}, {0.08f, 0.06f, length}, Shade(steel, 0.75f), 0, MeshKit::kLeft | MeshKit::kRight);
  MeshKit& posts = Placed(batch, pal.plain, mid, heading, Detail::kNear);
  // Counts the bays, with a post at each end of every bay. A length of 7 gives 3 bays of 2.33 m
  // and 4 posts. The minimum of one avoids dividing by zero on short pieces.
  const int n = std::max(1, static_cast<int>(length / 2.0f));
  for (int i = 0; i <= n; ++i) {
    const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(n);
    posts.Box({0, 0.4f, z}, {0.12f, 0.8f, 0.1f}, kMetal, 0, MeshKit::kSides | MeshKit::kTop);
  }
}

void CityProps::AddFence(StaticBatch& batch, const CityPalette& pal, const Vec3& a, const Vec3& b) {
  const Vec3 d = Flat(b - a);
  const float length = std::hypot(d.x, d.z);
  if (length < 0.1f) return;
  const float heading = std::atan2(d.x, d.z) * 57.29578f;
  const Vec3 mid = Flat((a + b) * 0.5f);
  // Rails and posts alike are near detail, so the whole fence vanishes from afar, unlike the crash
  // barrier, whose rail stays.
  MeshKit& k = Placed(batch, pal.plain, mid, heading, Detail::kNear);
  const Color wood = Color::Rgb(140, 105, 70);
  for (float y : {0.55f, 0.95f})
    k.Box({0, y, 0}, {0.05f, 0.1f, length}, wood, 0, MeshKit::kSides | MeshKit::kTop);
  // Rounding down widens the bays rather than adding a post: 9 m gives 3 bays of 3 m, and 4.9 m a
  // single one.
  const int n = std::max(1, static_cast<int>(length / 2.5f));
  for (int i = 0; i <= n; ++i) {
    const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(n);
    k.Box({0, 0.55f, z}, {0.12f, 1.1f, 0.12f}, Shade(wood, 0.85f), 0, MeshKit::kSides | MeshKit::kTop);
  }
}

void CityProps::AddMarkerPost(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading) {
  MeshKit& k = Placed(batch, pal.plain, at, heading, Detail::kNear);
  k.Box({0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, Color::Rgb(240, 240, 236), 0, MeshKit::kSides | MeshKit::kTop);
  // The band is 0.13 wide round a 0.12 post, 5 mm out on each side, and the reflector's face lies
  // a little further out at 0.071. Each layer needs its step to stay visible.
  k.Box({0, 0.82f, 0}, {0.13f, 0.18f, 0.13f}, Color::Rgb(30, 30, 32), 0, MeshKit::kSides);
  k.Box({0, 0.82f, 0.066f}, {0.06f, 0.1f, 0.01f}, Color::Rgb(255, 170, 40), 0, MeshKit::kFront);
}

void CityProps::BuildCone(MeshKit& body, MeshKit& band) {
  const Color w = Color::White();
  // The parts stack without gaps: base to 0.04, lower cone to 0.29, band to 0.45, tip to 0.75. The
  // radii match at the joints too, 0.125 and 0.09, so a change to one part has to be carried into
  // its neighbours.
  body.Box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f}, w, 0, MeshKit::kSides | MeshKit::kTop);
  body.Tube({0, 0.04f, 0}, 0.17f, 0.125f, 0.25f, w, 10);
  band.Tube({0, 0.29f, 0}, 0.125f, 0.09f, 0.16f, w, 10);
  body.Tube({0, 0.45f, 0}, 0.09f, 0.02f, 0.3f, w, 10);
}

void CityProps::BuildRoadworksBarrier(MeshKit& red, MeshKit& white, float width, float height) {
  const Color w = Color::White();
  // The board: red and white panels in turn.
  const int panels = std::max(3, static_cast<int>(width / 0.35f)) | 1;
  // The count was made odd by setting its lowest bit, so the board starts and ends in red. A width
  // of 1.6 gives 4, raised to 5 panels of 0.32 each.
  const float step = width / static_cast<float>(panels);
  // The board is 0.45 tall and the legs fill the space below it, so the height has to be more than
  // 0.55.
  const float top = height - 0.1f, bottom = height - 0.55f;
  for (int i = 0; i < panels; ++i) {
    const float x0 = -width * 0.5f + step * static_cast<float>(i);
    (i % 2 == 0 ? red : white)
        .Box({x0 + step * 0.5f, (top + bottom) * 0.5f, 0}, {step, top - bottom, 0.05f}, w);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (width * 0.5f - 0.12f);
    white.Box({x, bottom * 0.5f, 0}, {0.07f, bottom, 0.07f}, w, 0, MeshKit::kSides);
    // The foot carries its own grey because it shares the white kit; the other parts leave the
    // colour to the material.
    white.Box({x, 0.05f, 0}, {0.14f, 0.1f, 0.6f}, Color::Rgb(90, 92, 96));
  }
  // A warning lamp on top.
  red.Box({0, height - 0.02f, 0}, {0.16f, 0.16f, 0.1f}, w);
}

void CityProps::BuildParkedBus(MeshKit& body, MeshKit& glass, MeshKit& dark, float width, float height,
                               float length) {
  const Color w = Color::White();
  const float skirt = 0.35f, l = length * 0.5f;
  // The rounded outline is centred on its origin, so the kit is raised to the middle of the body.
  // A height of 3 gives 1.675, and the body spans 0.35 to 3. This replaces any placement the
  // caller had set on body and leaves it at the origin, while glass and dark keep theirs; all
  // three must therefore start at the origin to fit together.
  body.Place({0, skirt + (height - skirt) * 0.5f, 0});
  body.Prism(MeshKit::RoundedRect(width, height - skirt, 0.35f, 2), -l, l, w);
  body.Place({0, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    // The pane lies on the body side and stands out 2 cm. It is 3.4 shorter than the bus and set
    // 0.4 forward, so the length must be well above 3.4.
    glass.Box({side * (width * 0.5f + 0.01f), 1.95f, 0.4f}, {0.02f, 0.95f, length - 3.4f}, w, 0,
              side < 0 ? MeshKit::kLeft : MeshKit::kRight);
  }
  glass.Box({0, 1.75f, l + 0.01f}, {width - 0.4f, 1.5f, 0.02f}, w, 0, MeshKit::kFront);
  glass.Box({0, 2.2f, -l - 0.01f}, {width - 0.5f, 0.7f, 0.02f}, w, 0, MeshKit::kBack);
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {l - 2.8f, -l + 3.0f}) {
      // A tube grows toward +x from its base, so the two sides need different starts. For a width
      // of 2.5 the wheels span -1.27 to -0.97 and 0.97 to 1.27, each standing 2 cm out of the
      // body.
      const float base = side < 0 ? -width * 0.5f - 0.02f : width * 0.5f - 0.28f;
      dark.Tube({base, 0.5f, z}, 0.5f, 0.5f, 0.3f, w, 10, MeshKit::Axis::kX);
    }
  }
  for (float end : {-1.0f, 1.0f}) dark.Box({0, 0.5f, end * (l + 0.06f)}, {width, 0.35f, 0.12f}, w);
}

void CityProps::AddCone(StaticBatch& batch, const CityPalette& pal, const Vec3& at) {
  // BuildCone gives white shapes split by colour. They are built in two temporary meshes at the
  // origin, then tinted and moved to the cone's place on being appended to the batch's kit.
  engine::Mesh body, band;
  MeshKit b(body), s(band);
  BuildCone(b, s);
  MeshKit& k = Placed(batch, pal.plain, at, 0, Detail::kNear);
  k.Append(body, Color::Rgb(255, 110, 25));
  k.Append(band, Color::Rgb(245, 245, 240));
}

void CityProps::AddDepotHall(StaticBatch& batch, const CityPalette& pal, const Vec3& centre, const Vec3& size,
                             float heading, const Color& wall, const Color& accent) {
  const float w = size.x, h = size.y, d = size.z;
  MeshKit& k = Placed(batch, pal.plain, centre, heading);
  k.Box({0, h * 0.5f, 0}, size, wall, 0, MeshKit::kSides);
  // Ribs up the walls every 5 m, a dark plinth and a band under the eaves in the depot's colour.
  const Color rib = Shade(wall, 0.86f);
  // The ribs stand on the back wall only, as the doors take the front. A width of 30 puts five of
  // them at -10 to 10; the limit of 1 m before the end keeps a rib off the corner.
  for (float x = -w * 0.5f + 5.0f; x < w * 0.5f - 1.0f; x += 5.0f) {
    k.Box({x, h * 0.5f, -d * 0.5f - 0.08f}, {0.3f, h, 0.16f}, rib, 0,
          MeshKit::kBack | MeshKit::kLeft | MeshKit::kRight);
  }
  k.Box({0, 0.4f, 0}, {w + 0.1f, 0.8f, d + 0.1f}, Color::Rgb(96, 98, 104), 0, MeshKit::kSides);
  k.Box({0, h - 0.5f, 0}, {w + 0.12f, 1.0f, d + 0.12f}, accent, 0, MeshKit::kSides);
  // Roller doors along the front, each tall enough for a double-decker.
  const int doors = std::max(1, static_cast<int>(w / 9.0f));
  // A width of 30 gives 3 doors at a pitch of 10, each 7.8 wide with 2.2 of wall between them.
  const float pitch = w / static_cast<float>(doors);
  // In a low hall the door shrinks with the wall: its header ends 0.3 above it, at h - 1.3 or
  // lower, and stays clear of the coloured band that begins at h - 1.
  const float doorH = std::min(5.2f, h - 1.6f);
  for (int i = 0; i < doors; ++i) {
    const float x = -w * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
    // The front is layered: the plinth stands 0.05 out from the wall, the door 0.06 and its slats
    // 0.08. The door therefore covers the plinth without sharing its plane.
    k.Box({x, doorH * 0.5f, d * 0.5f + 0.03f}, {pitch - 2.2f, doorH, 0.06f}, Color::Rgb(150, 155, 160), 0,
          MeshKit::kFront);
    for (float y = 0.8f; y < doorH; y += 1.2f)
      k.Box({x, y, d * 0.5f + 0.07f}, {pitch - 2.2f, 0.05f, 0.02f}, Color::Rgb(120, 124, 130), 0,
            MeshKit::kFront);
    k.Box({x, doorH + 0.15f, d * 0.5f + 0.1f}, {pitch - 1.8f, 0.3f, 0.2f}, Color::Rgb(80, 84, 90));
  }
  // The sawtooth roof: ridges across the depth, each with a glazed north face.
  const int teeth = std::max(1, static_cast<int>(d / 6.0f));
  // The teeth are stretched to fill the depth exactly: 20 m gives 3 teeth of 6.67 m.
  const float tooth = d / static_cast<float>(teeth);
  // With the extra quarter turn this frame's +x points to the back of the hall, so the upright
  // glazed faces look away from the doors.
  MeshKit& roof = Placed(batch, pal.plain, centre, heading + 90.0f);
  for (int i = 0; i < teeth; ++i) {
    const float z0 = -d * 0.5f + tooth * static_cast<float>(i), z1 = z0 + tooth;
    // Drawn across x after the quarter turn: the outline runs along the hall's depth.
    roof.Prism({{z0, h}, {z1, h}, {z1, h + 1.8f}}, -w * 0.5f, w * 0.5f, Color::Rgb(130, 132, 136));
    // The skylight on the tooth's upright face (+x of the roof's frame).
    const float x = z1 + 0.02f, e = w * 0.5f - 0.5f;
    roof.Quad({x, h + 0.1f, e}, {x, h + 0.1f, -e}, {x, h + 1.7f, -e}, {x, h + 1.7f, e},
              Color::Rgb(120, 160, 190));
  }
  k.Box({0, h * 0.5f, 0}, {w - 0.2f, 0.1f, d - 0.2f}, Color::Rgb(120, 118, 115), 0, MeshKit::kTop);
  // AddSign expects a world position, so the offset to the front is turned by the heading first.
  // At 0.3 out, the board hangs in front of the door headers, which reach 0.2.
  AddSign(batch, pal,
          centre + engine::Quat::AngleAxis(heading, Vec3::Up()).Rotate(Vec3{0, 0, d * 0.5f + 0.3f}), heading,
          std::min(w * 0.5f, 16.0f), 1.4f, h - 2.6f, accent, {"Bus depot"});
}

void CityProps::AddSign(StaticBatch& batch, const CityPalette& pal, const Vec3& at, float heading,
                        float width, float height, float clearance, const Color& board,
                        const std::vector<std::string>& lines) {
  MeshKit& k = Placed(batch, pal.plain, at, heading);
  for (float x : {-width * 0.35f, width * 0.35f})
    k.Tube({x, 0, -0.08f}, 0.06f, 0.06f, clearance + height, kMetal, 6);
  const float mid = clearance + height * 0.5f;
  k.Box({0, mid, 0}, {width + 0.12f, height + 0.12f, 0.06f}, Color::Rgb(245, 245, 245));
  // Depth is stacked in 5 mm steps: the white backing's face at 0.03, this board at 0.035 and the
  // letters at 0.04. The board is smaller by 0.09 on each edge, and what remains visible of the
  // backing is the border.
  k.Box({0, mid, 0.005f}, {width - 0.06f, height - 0.06f, 0.06f}, board, 0, MeshKit::kFront);
  // Leaves a blank board, and keeps the row height below from being divided by zero.
  if (lines.empty()) return;
  MeshKit& text = Placed(batch, pal.laneMarking, at, heading);
  // For a board 3 wide and 1.2 high with two lines, a row is 0.6. Its height allows cells of
  // 0.051, but a line of 12 characters allows only 0.0375, so its letters are 0.26 tall. The width
  // has to be more than 0.3 for a cell to have any size.
  const float rowHeight = height / static_cast<float>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // An empty line keeps its row as a blank, and skipping it avoids a division by zero in the
    // cell size.
    if (line.empty()) continue;
    // Letters 7 cells tall in at most 60 % of the row, and narrow enough for the board.
    const float cell =
        std::min(rowHeight * 0.6f / 7.0f, (width - 0.3f) / (6.0f * static_cast<float>(line.size())));
    // Rows count down from the top, so the first line has the highest one. The space left over in
    // a row is split evenly above and below the letters.
    const float rowBottom = clearance + height - rowHeight * static_cast<float>(i + 1);
    Lettering(text, line, cell, rowBottom + (rowHeight - cell * 7.0f) * 0.5f, 0.04f, Color::White());
  }
}
