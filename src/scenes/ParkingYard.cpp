#include "scenes/ParkingYard.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshKit.h"
#include "scenes/CityPalette.h"
#include "scenes/CityProps.h"
#include "scenes/StaticBatch.h"

using engine::Color;
using engine::MeshKit;
using engine::SceneObject;
using engine::Vec3;
using Building = CityProps::Building;

namespace {

constexpr float kAsphaltY = 0.0f;
constexpr float kMarkingY = 0.012f;

// A flat rectangle at height y, facing up (see CityProps::FlatRect).
void Flat(MeshKit& k, float x0, float z0, float x1, float z1, float y, const Color& c, float tile = 0.0f) {
  CityProps::FlatRect(k, x0, z0, x1, z1, y, c, tile);
}

SceneObject& Solid(SceneObject& parent, const std::string& name, const Vec3& local, const Vec3& size,
                   const Vec3& offset = {}) {
  SceneObject& o = parent.CreateChild(name);
  o.SetLocalPosition(local);
  o.AddComponent<engine::BoxCollider>(size, false, offset);
  return o;
}

// The edges of a lot: along both x sides a lane line and a row of car bays with parked cars, a
// kerbed island with trees at the lot's edge, and lamps at the corners.
void CarPark(SceneObject& tile, StaticBatch& batch, const CityPalette& pal, const Vec3& centre, float pitch,
             int seed) {
  const float half = pitch * 0.5f;
  MeshKit& lines = batch.Kit(pal.laneMarking, centre);
  int cars = 0;
  for (float side : {-1.0f, 1.0f}) {
    const float lane = centre.x + side * (half - 7.5f);
    Flat(lines, lane - 0.15f, centre.z - half + 4.0f, lane + 0.15f, centre.z + half - 4.0f, kMarkingY,
         Color::White());
    for (int k = -12; k <= 12; ++k) {
      const float z = static_cast<float>(k) * 3.2f;
      const float x0 = centre.x + side * (half - 6.0f), x1 = centre.x + side * (half - 1.0f);
      Flat(lines, std::min(x0, x1), centre.z + z - 1.675f, std::max(x0, x1), centre.z + z - 1.525f, kMarkingY,
           Color::White());
      if ((k * 7 + seed * 3 + (side > 0 ? 5 : 0)) % 4 == 0) continue;  // an empty bay here and there
      const Vec3 local{side * (half - 3.6f), 0.5f, z};
      Solid(tile, "ParkedCar", local, {4.2f, 1.5f, 1.8f}, {0, 0.75f, 0});
      const Vec3 at{centre.x + local.x, 0, centre.z + z};
      // Nose in, toward the island; one in three backed in.
      const float heading = (side > 0 ? 90.0f : 270.0f) + ((k + seed) % 3 == 0 ? 180.0f : 0.0f);
      CityProps::AddCar(batch, pal, at, heading,
                        pal.cars[static_cast<std::size_t>(k + 12 + seed) % pal.cars.size()]->color);
      ++cars;
    }
    // The island between this lot's bays and the next lot's: kerb stones, grass, a tree every
    // fourth bay (between two bays, out of the cars' way).
    const float edge = centre.x + side * half;
    const float inner = edge - side * 0.8f;
    MeshKit& kerb = batch.Kit(pal.plain, {edge, 0, centre.z});
    kerb.Place({0, 0, 0});
    kerb.Box({(edge + inner) * 0.5f, 0.09f, centre.z}, {0.8f, 0.18f, pitch - 8.0f}, Color::Rgb(190, 188, 182),
             0, MeshKit::kAllFaces & ~MeshKit::kBottom);
    Flat(batch.Kit(pal.lawn, {edge, 0, centre.z}), std::min(edge, inner + side * 0.15f),
         centre.z - half + 4.2f, std::max(edge, inner + side * 0.15f), centre.z + half - 4.2f, 0.185f,
         Color::White(), 6.0f);
    for (int k = -10; k <= 10; k += 4) {
      const float z = static_cast<float>(k) * 3.2f - 1.6f;
      const Vec3 local{side * (half - 0.35f), 0.5f, z};
      Solid(tile, "Tree", local, {0.5f, 3.0f, 0.5f}, {0, 1.5f, 0});
      CityProps::AddTree(batch, pal, {centre.x + local.x, 0.18f, centre.z + z},
                         seed + k + (side > 0 ? 3 : 0));
    }
  }
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      const Vec3 local{x * (half - 6.5f), 0.5f, z * (half - 2.0f)};
      Solid(tile, "Lamp", local, {0.3f, 8.0f, 0.3f}, {0, 4.0f, 0});
      CityProps::AddLamp(batch, pal, {centre.x + local.x, 0, centre.z + local.z}, x > 0 ? 270.0f : 90.0f);
    }
  }
}

// The open middle of a lot, where the buses manoeuvre: worn asphalt rather than a clean sheet.
// Darker repaired patches, tar-sealed cracks, the tracks worn along the aisles and drain grates,
// all flat tints of the lot's own materials under the painted lines, so they sit under any bay or
// cone a level puts there and read as ground, not as a place to park. A little different on every
// lot.
void WornAsphalt(StaticBatch& batch, const CityPalette& pal, const Vec3& centre, float pitch, int seed) {
  const float half = pitch * 0.5f;
  MeshKit& tar = batch.Kit(pal.asphaltTexture, centre);
  // A small, fixed sequence per lot (no shared random state, so a lot always looks the same).
  unsigned state = static_cast<unsigned>(seed) * 2654435761u + 12345u;
  auto next = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  };
  const float reach = half - 10.0f;
  for (int i = 0; i < 7; ++i) {
    const float x = centre.x + next(-reach, reach), z = centre.z + next(-reach, reach);
    const float w = next(3.0f, 10.0f), d = next(2.5f, 7.0f);
    const float tone = next(0.62f, 0.8f);
    Flat(tar, x - w * 0.5f, z - d * 0.5f, x + w * 0.5f, z + d * 0.5f,
         0.004f + 0.0003f * static_cast<float>(i), Color{tone, tone, tone * 1.02f, 1.0f}, 6.0f);
  }
  // The sealant darkens the asphalt's own grain rather than painting it black, so near the camera
  // a crack reads as a crack, not as a cable on the ground.
  const Color seal{0.5f, 0.5f, 0.52f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    const float x = centre.x + next(-reach, reach), z = centre.z + next(-reach, reach);
    const float length = next(6.0f, 18.0f);
    // Cracks run mostly along the lot, a few across it, in short offset pieces.
    const bool along = i % 3 != 2;
    float a = 0.0f, offset = 0.0f;
    while (a < length) {
      const float piece = next(1.2f, 3.0f);
      if (along) {
        Flat(tar, x + offset - 0.04f, z + a, x + offset + 0.04f, z + a + piece, 0.008f, seal, 6.0f);
      } else {
        Flat(tar, x + a, z + offset - 0.04f, x + a + piece, z + offset + 0.04f, 0.008f, seal, 6.0f);
      }
      a += piece;
      offset += next(-0.25f, 0.25f);
    }
  }
  // Tyre tracks worn dark along both aisles, in front of the bays.
  for (float side : {-1.0f, 1.0f}) {
    for (float wheel : {-1.1f, 1.1f}) {
      const float x = centre.x + side * (half - 11.5f) + wheel;
      Flat(tar, x - 0.35f, centre.z - half + 5.0f, x + 0.35f, centre.z + half - 5.0f, 0.007f,
           Color{0.84f, 0.84f, 0.86f, 1.0f}, 6.0f);
    }
  }
  // Painted on the aisles: an arrow each way every 30 m, and a zebra crossing near both ends
  // where people walk from the islands' lamps to the middle.
  MeshKit& paint = batch.Kit(pal.laneMarking, centre);
  paint.Place({0, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    const float aisle = centre.x + side * (half - 11.5f);
    for (float z = -half + 20.0f; z < half - 15.0f; z += 30.0f) {
      for (float way : {-1.0f, 1.0f}) {
        const float x = aisle + way * 1.6f, tip = centre.z + z + way * 2.0f;
        const float y = kMarkingY;
        Flat(paint, x - 0.12f, std::min(tip, tip - way * 3.0f), x + 0.12f, std::max(tip, tip - way * 3.0f), y,
             Color::White());
        // The head, a triangle (a quad with two corners at the tip).
        const Vec3 point{x, y, tip + way * 1.0f};
        const Vec3 a{x - way * 0.5f, y, tip}, b{x + way * 0.5f, y, tip};
        paint.Quad(a, b, point, point, Color::White());
      }
    }
    for (float end : {-1.0f, 1.0f}) {
      const float z = centre.z + end * (half - 9.0f);
      for (int k = 0; k < 7; ++k) {
        const float x = aisle - 4.2f + 1.2f * static_cast<float>(k);
        Flat(paint, x, z - 1.5f, x + 0.6f, z + 1.5f, kMarkingY, Color::White());
      }
    }
  }
  // Drain grates down the middle of the lot: a dark grating in a paler frame.
  MeshKit& iron = batch.Kit(pal.plain, centre);
  iron.Place({0, 0, 0});
  for (float z : {-half * 0.5f, 0.0f, half * 0.5f}) {
    const float x = centre.x + (seed % 2 == 0 ? 1.0f : -1.0f) * 2.0f, at = centre.z + z + 1.6f;
    Flat(iron, x - 0.45f, at - 0.45f, x + 0.45f, at + 0.45f, 0.009f, Color::Rgb(120, 120, 118));
    for (int bar = 0; bar < 5; ++bar) {
      const float bx = x - 0.32f + 0.16f * static_cast<float>(bar);
      Flat(iron, bx - 0.05f, at - 0.35f, bx + 0.05f, at + 0.35f, 0.011f, Color::Rgb(30, 30, 32));
    }
  }
}

// A depot hall on a lot outside the grounds, its doors toward the lots, on a paved apron.
void Depot(SceneObject& tile, StaticBatch& batch, const CityPalette& pal, const Vec3& centre, float pitch,
           int col, int row, int n) {
  Solid(tile, "DepotHall", {0, 4.5f, 0}, {60, 8, 30});
  const float half = pitch * 0.5f;
  Flat(batch.Kit(pal.paving, centre), centre.x - half, centre.z - half, centre.x + half, centre.z + half,
       0.004f, Color::Rgb(215, 212, 205), 2.0f);
  // Doors face the middle of the grounds.
  float heading = 0.0f;
  if (row < 0) heading = 0.0f;
  if (row > 3) heading = 180.0f;
  if (col < 0) heading = 90.0f;
  if (col > 4) heading = 270.0f;
  const bool across = heading == 90.0f || heading == 270.0f;
  const Color walls[] = {Color::Rgb(225, 222, 210), Color::Rgb(205, 212, 220), Color::Rgb(230, 215, 190)};
  const Color accents[] = {Color::Rgb(40, 120, 200), Color::Rgb(210, 60, 50), Color::Rgb(40, 150, 90)};
  // The collider is 60 m along x and 30 m along z; a hall turned across keeps the same footprint.
  CityProps::AddDepotHall(batch, pal, {centre.x, 0, centre.z}, across ? Vec3{30, 8, 60} : Vec3{60, 8, 30},
                          heading, walls[n % 3], accents[n % 3]);
}

// Town buildings round the grounds, beyond the depots: the skyline seen across the lots.
void Skyline(StaticBatch& batch, const CityPalette& pal, float pitch) {
  const float x0 = -2.0f * pitch, x1 = 6.0f * pitch, z0 = -2.0f * pitch, z1 = 5.0f * pitch;
  int n = 0;
  auto place = [&](const Vec3& at, float heading) {
    const float floors = static_cast<float>(3 + (n * 5) % 5);
    const Building kinds[] = {Building::kFlats, Building::kOffice, Building::kShops, Building::kFlats};
    const Building kind = kinds[n % 4];
    const float h = kind == Building::kShops ? 4.0f + 3.0f * floors
                                             : 3.0f * (floors + (kind == Building::kOffice ? 3 : 0));
    CityProps::AddBuilding(batch, pal, kind, at, {18, h, 16}, heading,
                           pal.walls[static_cast<std::size_t>(n) % pal.walls.size()]->color,
                           pal.cars[static_cast<std::size_t>(n * 3) % pal.cars.size()]->color);
    ++n;
  };
  for (float x = x0 + 30.0f; x < x1; x += 24.0f) {
    place({x, 0, z0 + 10.0f}, 0.0f);
    place({x, 0, z1 - 10.0f}, 180.0f);
  }
  for (float z = z0 + 40.0f; z < z1 - 30.0f; z += 24.0f) {
    place({x0 + 10.0f, 0, z}, 90.0f);
    place({x1 - 10.0f, 0, z}, 270.0f);
  }
  // The pavement they stand on, drawn only (the grounds end at the depots).
  for (float x = x0; x < x1; x += pitch) {
    for (float z = z0; z < z1; z += pitch) {
      if (x >= -1.5f * pitch && x < 5.5f * pitch && z >= -1.5f * pitch && z < 4.5f * pitch) continue;
      Flat(batch.Kit(pal.paving, {x + pitch * 0.5f, 0, z + pitch * 0.5f}), x, z, x + pitch, z + pitch, -0.05f,
           Color::Rgb(205, 202, 195), 2.0f);
    }
  }
}

}  // namespace

engine::SceneObject& ParkingYard::Build(engine::Scene& scene, const CityPalette& pal, float pitch) {
  SceneObject& ground = scene.CreateObject("Ground");
  // Cells of two lots a side: about eight in view, each in a call or two per material. The cars'
  // and trees' details in cells of half a lot, drawn within 40 m of them.
  StaticBatch batch(pitch * 2.0f, 40.0f, pitch * 0.5f);
  for (const auto& m : {pal.lawn, pal.paving, pal.asphaltTexture, pal.laneMarking})
    batch.SetOptions(m, {.castsShadow = false});
  batch.SetOptions(pal.contact, {.castsShadow = false, .contactShadow = true});
  int depots = 0;
  for (int col = -1; col <= 5; ++col) {
    for (int row = -1; row <= 4; ++row) {
      const Vec3 centre{pitch * static_cast<float>(col), 0, pitch * static_cast<float>(row)};
      SceneObject& tile = ground.CreateChild("Lot");
      tile.SetPosition(centre + Vec3{0, -0.5f, 0});
      tile.AddComponent<engine::BoxCollider>(Vec3{pitch, 1.0f, pitch});
      if (col < 0 || col > 4 || row < 0 || row > 3) {
        Depot(tile, batch, pal, centre, pitch, col, row, depots++);
      } else {
        const float half = pitch * 0.5f;
        Flat(batch.Kit(pal.asphaltTexture, centre), centre.x - half, centre.z - half, centre.x + half,
             centre.z + half, kAsphaltY, Color::White(), 6.0f);
        WornAsphalt(batch, pal, centre, pitch, col * 7 + row);
        CarPark(tile, batch, pal, centre, pitch, col * 7 + row);
      }
    }
  }
  Skyline(batch, pal, pitch);
  batch.Build(ground, "Looks");
  return ground;
}
