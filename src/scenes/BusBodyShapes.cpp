#include "scenes/BusBodyShapes.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec3;
using M = std::shared_ptr<Material>;

namespace {

constexpr float kWidth = 2.5f;
constexpr float kHalf = kWidth * 0.5f;
constexpr float kSkirt = 0.35f;
// Radius of the rounded vertical corners and of the roof edges.
constexpr float kCorner = 0.32f;
constexpr float kRoofEdge = 0.22f;
constexpr float kArchHalf = 0.62f;

M Lit(const char* name, Color c, float shininess = 0.2f) {
  auto m = Material::Make(name, c);
  m->shininess = shininess;
  return m;
}

M Glow(const char* name, Color c) {
  auto m = Material::Make(name, c);
  m->unlit = true;
  return m;
}

// The trim every bus shares; one set per process, so like shapes of all buses draw together.
struct Trim {
  M glass = Lit("BusGlass", Color::Rgb(38, 58, 76), 0.9f);
  M windscreen = Lit("BusWindscreen", Color::Rgb(60, 92, 118), 0.9f);
  M dark = Lit("BusTrim", Color::Rgb(34, 36, 40));
  M grey = Lit("BusRoofUnit", Color::Rgb(150, 154, 160));
  M chrome = Lit("BusChrome", Color::Rgb(200, 204, 210), 0.9f);
  M rubber = Lit("Tyre", Color::Rgb(28, 28, 30));
  M well = Lit("BusWheelWell", Color::Rgb(16, 16, 18));
  M headlight = Glow("BusHeadlight", Color::Rgb(255, 250, 225));
  M indicator = Glow("BusIndicator", Color::Rgb(255, 160, 30));
  M tail = Glow("BusTailLight", Color::Rgb(220, 30, 30));
  M display = Glow("BusDisplayText", Color::Rgb(255, 170, 20));
  M door = Lit("BusDoorFrame", Color::Rgb(70, 74, 80));
};

const Trim& Parts() {
  static const Trim trim;
  return trim;
}

void Box(SceneObject& o, const M& m, Vec3 size, Vec3 centre, bool shadow = false) {
  o.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, m, centre).castsShadow = shadow;
}

void Post(SceneObject& o, const M& m, float diameter, float y0, float y1, Vec3 at, bool shadow = false) {
  o.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{diameter, y1 - y0, diameter}, m,
                                Vec3{at.x, (y0 + y1) * 0.5f, at.z})
      .castsShadow = shadow;
}

// A cylinder lying along z (the roof edges): a child turned so the cylinder's axis runs forward.
void Rail(SceneObject& o, const M& m, float diameter, float length, Vec3 centre) {
  SceneObject& rail = o.CreateChild("Rail");
  rail.SetLocalPosition(centre);
  rail.SetLocalRotation(engine::Quat::AngleAxis(90.0f, Vec3::Right()));
  rail.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{diameter, length, diameter}, m)
      .castsShadow = false;
}

// A full-width layer of the body from y0 to y1 and zRear to zFront, its vertical corners rounded at
// the ends asked for.
void Layer(SceneObject& o, const M& m, float y0, float y1, float zRear, float zFront, bool roundRear,
           bool roundFront, bool shadow = true) {
  const float h = y1 - y0;
  const float y = (y0 + y1) * 0.5f;
  const float rearCut = roundRear ? kCorner : 0.0f;
  const float frontCut = roundFront ? kCorner : 0.0f;
  const float z0 = zRear + rearCut, z1 = zFront - frontCut;
  Box(o, m, {kWidth, h, z1 - z0}, {0, y, (z0 + z1) * 0.5f}, shadow);
  if (!roundRear && !roundFront) return;
  Box(o, m, {kWidth - 2 * kCorner, h, zFront - zRear}, {0, y, (zRear + zFront) * 0.5f}, false);
  for (float side : {-1.0f, 1.0f}) {
    if (roundFront) Post(o, m, 2 * kCorner, y0, y1, {side * (kHalf - kCorner), 0, z1});
    if (roundRear) Post(o, m, 2 * kCorner, y0, y1, {side * (kHalf - kCorner), 0, z0});
  }
}

// The rounded roof from y0 to the top.
void Roof(SceneObject& o, const M& paint, float y0, float top, float zRear, float zFront) {
  Layer(o, paint, y0, top - kRoofEdge, zRear, zFront, true, true);
  const float len = zFront - zRear - 2 * kCorner;
  Box(o, paint, {kWidth - 2 * kRoofEdge, kRoofEdge, len}, {0, top - kRoofEdge * 0.5f, (zRear + zFront) * 0.5f});
  for (float side : {-1.0f, 1.0f})
    Rail(o, paint, 2 * kRoofEdge, len, {side * (kHalf - kRoofEdge), top - kRoofEdge, (zRear + zFront) * 0.5f});
}

// The skirt below the belt line, open over each wheel, with a dark well behind every arch.
void Skirt(SceneObject& o, const M& paint, float top, float zRear, float zFront, std::vector<float> axles) {
  std::sort(axles.begin(), axles.end());
  std::vector<std::pair<float, float>> gaps;
  for (float a : axles) {
    if (!gaps.empty() && a - kArchHalf <= gaps.back().second + 0.3f) {
      gaps.back().second = a + kArchHalf;
    } else {
      gaps.emplace_back(a - kArchHalf, a + kArchHalf);
    }
  }
  float from = zRear;
  for (std::size_t i = 0; i <= gaps.size(); ++i) {
    const float to = i < gaps.size() ? gaps[i].first : zFront;
    Layer(o, paint, kSkirt, top, from, to, i == 0, i == gaps.size());
    if (i < gaps.size()) {
      const auto [g0, g1] = gaps[i];
      Box(o, Parts().well, {kWidth - 0.8f, top - kSkirt + 0.1f, g1 - g0}, {0, (kSkirt + top) * 0.5f, (g0 + g1) * 0.5f});
      from = g1;
    }
  }
}

// Side windows and pillars on both sides from y0 to y1, glass all round (the windscreen and the rear
// window are the ends of the same band).
void WindowBand(SceneObject& o, const M& paint, float y0, float y1, float zRear, float zFront, float pitch) {
  Layer(o, Parts().glass, y0, y1, zRear, zFront, true, true, false);
  const float first = zRear + kCorner + 0.4f;
  for (float z = first; z < zFront - kCorner - 0.8f; z += pitch) {
    for (float side : {-1.0f, 1.0f}) Box(o, paint, {0.04f, y1 - y0, 0.16f}, {side * (kHalf + 0.01f), (y0 + y1) * 0.5f, z});
  }
  // The rubber seal along the top and bottom of the glass.
  for (float y : {y0, y1})
    Box(o, Parts().dark, {kWidth + 0.03f, 0.05f, zFront - zRear - 2 * kCorner}, {0, y, (zRear + zFront) * 0.5f});
}

// A door on the -x side: frame, two glass leaves, the black line where they meet.
void Door(SceneObject& o, float zCentre, float top) {
  const float x = -kHalf - 0.015f;
  const float h = top - kSkirt - 0.05f;
  const float y = kSkirt + 0.05f + h * 0.5f;
  Box(o, Parts().door, {0.03f, h, 1.25f}, {x, y, zCentre});
  for (float dz : {-0.3f, 0.3f})
    Box(o, Parts().windscreen, {0.035f, h - 0.35f, 0.46f}, {x - 0.01f, y + 0.06f, zCentre + dz});
  Box(o, Parts().dark, {0.04f, h, 0.04f}, {x - 0.015f, y, zCentre});
}

// A number plate on a bumper, its characters dark blocks; facing: +1 toward +z, -1 toward -z.
void Plate(SceneObject& o, Vec3 centre, float facing) {
  Box(o, Parts().chrome, {0.52f, 0.12f, 0.02f}, centre);
  for (int i = 0; i < 6; ++i) {
    const float x = -0.19f + 0.076f * static_cast<float>(i) + (i >= 3 ? 0.03f : 0.0f);
    Box(o, Parts().dark, {0.045f, 0.07f, 0.01f}, centre + Vec3{x * facing, 0, 0.012f * facing});
  }
}

// Headlights, indicators, bumper, number plate, wipers and mirrors at the front.
void Front(SceneObject& o, float zFront, float lightY, float mirrorY, float screenY) {
  const float z = zFront + 0.02f;
  for (float side : {-1.0f, 1.0f}) {
    Box(o, Parts().headlight, {0.38f, 0.16f, 0.04f}, {side * 0.72f, lightY, z});
    Box(o, Parts().indicator, {0.14f, 0.16f, 0.04f}, {side * 0.38f, lightY, z});
    // Mirror on an arm forward of the windscreen, at the driver's eye line.
    Box(o, Parts().dark, {0.34f, 0.05f, 0.05f}, {side * (kHalf + 0.12f), mirrorY + 0.35f, zFront - 0.25f});
    Box(o, Parts().dark, {0.05f, 0.05f, 0.4f}, {side * (kHalf + 0.28f), mirrorY + 0.35f, zFront - 0.05f});
    Box(o, Parts().dark, {0.1f, 0.42f, 0.24f}, {side * (kHalf + 0.28f), mirrorY, zFront + 0.16f}, true);
    Box(o, Parts().windscreen, {0.02f, 0.32f, 0.18f}, {side * (kHalf + 0.22f), mirrorY, zFront + 0.16f});
  }
  Box(o, Parts().dark, {kWidth - 0.1f, 0.26f, 0.14f}, {0, kSkirt + 0.13f, zFront + 0.05f}, true);
  Plate(o, {0, kSkirt + 0.13f, zFront + 0.13f}, 1.0f);
  // Wipers resting at the foot of the windscreen.
  for (float side : {-1.0f, 1.0f})
    Box(o, Parts().dark, {0.7f, 0.03f, 0.02f}, {side * 0.35f, screenY, zFront + 0.03f});
}

// Tail light clusters (tail, indicator, reversing light in a dark housing), bumper, number plate and
// the engine grille at the back.
void Rear(SceneObject& o, float zRear, float lightY0, float lightY1) {
  const float z = zRear - 0.02f;
  for (float side : {-1.0f, 1.0f}) {
    const float bottom = lightY0 - 0.32f, top = lightY1 + 0.04f;
    Box(o, Parts().dark, {0.24f, top - bottom, 0.02f}, {side * 0.85f, (bottom + top) * 0.5f, zRear - 0.01f});
    Box(o, Parts().tail, {0.16f, lightY1 - lightY0, 0.04f}, {side * 0.85f, (lightY0 + lightY1) * 0.5f, z});
    Box(o, Parts().indicator, {0.16f, 0.12f, 0.04f}, {side * 0.85f, lightY0 - 0.1f, z});
    Box(o, Parts().headlight, {0.16f, 0.08f, 0.04f}, {side * 0.85f, lightY0 - 0.24f, z});
  }
  Box(o, Parts().dark, {kWidth - 0.1f, 0.26f, 0.14f}, {0, kSkirt + 0.13f, zRear - 0.05f}, true);
  Plate(o, {0, kSkirt + 0.13f, zRear - 0.13f}, -1.0f);
  for (int i = 0; i < 4; ++i)
    Box(o, Parts().dark, {1.2f, 0.04f, 0.02f}, {0, kSkirt + 0.45f + 0.1f * static_cast<float>(i), z});
}

// The engine compartment's painted cover over the lower part of the rear window (y0 to y1), with a
// route number box above it.
void RearPanel(SceneObject& o, const M& paint, float zRear, float y0, float y1) {
  Box(o, paint, {kWidth - 2 * kCorner + 0.02f, y1 - y0, 0.04f}, {0, (y0 + y1) * 0.5f, zRear - 0.015f});
  Box(o, Parts().dark, {0.5f, 0.2f, 0.03f}, {0, y1 + 0.2f, zRear - 0.02f});
  Box(o, Parts().display, {0.36f, 0.1f, 0.02f}, {0, y1 + 0.2f, zRear - 0.04f});
}

// The destination display: a black box lit with a route number and a line of lettering, over the
// windscreen (side false, facing +z) or on the door side (facing -x). The lettering is blocks the
// size of letters, read from afar as text; it starts at the reader's left (+x on the front, the
// front end on the side).
void Display(SceneObject& o, Vec3 centre, Vec3 size, bool side) {
  Box(o, Parts().dark, size, centre);
  const float span = (side ? size.z : size.x) * 0.9f;
  const float h = size.y;
  const Vec3 face = side ? Vec3{-size.x * 0.5f - 0.01f, 0, 0} : Vec3{0, 0, size.z * 0.5f + 0.01f};
  auto lit = [&](float from, float width, float height) {
    const float along = span * 0.5f - from - width * 0.5f;
    const Vec3 at = centre + face + (side ? Vec3{0, 0, along} : Vec3{along, 0, 0});
    Box(o, Parts().display, side ? Vec3{0.02f, height, width} : Vec3{width, height, 0.02f}, at);
  };
  const float digit = h * 0.4f;
  lit(0.0f, digit, h * 0.75f);
  lit(digit * 1.35f, digit, h * 0.75f);
  // Words of these many letters, as many as fit.
  const float letter = h * 0.16f, pitch = letter * 1.45f;
  float x = digit * 2.35f + letter * 2.0f;
  for (int word : {6, 6, 3, 7, 5}) {
    if (x + static_cast<float>(word) * pitch > span) break;
    for (int i = 0; i < word; ++i) lit(x + static_cast<float>(i) * pitch, letter, h * 0.42f);
    x += (static_cast<float>(word) + 1.2f) * pitch;
  }
}

// An air-conditioning unit on the roof.
void RoofUnit(SceneObject& o, float top, float z) {
  Box(o, Parts().grey, {1.5f, 0.26f, 2.4f}, {0, top + 0.13f, z}, true);
  Box(o, Parts().dark, {1.2f, 0.02f, 1.6f}, {0, top + 0.27f, z});
}

float CityBus(SceneObject& o, float l, const std::vector<float>& axles, const M& paint) {
  const float zf = l * 0.5f, zr = -zf;
  const float belt = 1.1f, sill = 1.25f, top = 2.4f, roof = 3.0f;
  Skirt(o, paint, belt, zr, zf, axles);
  Layer(o, paint, belt, sill, zr, zf, true, true);
  WindowBand(o, paint, sill, top, zr, zf, 1.45f);
  Roof(o, paint, top, roof, zr, zf);
  Door(o, zf - 1.2f, top);
  Door(o, -0.2f, top);
  Front(o, zf, 0.72f, 2.05f, 1.55f);
  Rear(o, zr, 0.85f, 1.6f);
  RearPanel(o, paint, zr, sill, sill + 0.55f * (top - sill));
  Display(o, {0, top + 0.25f, zf - 0.02f}, {kWidth - 2 * kCorner - 0.2f, 0.32f, 0.06f}, false);
  Display(o, {-kHalf - 0.01f, top - 0.25f, zf - 2.3f}, {0.04f, 0.26f, 1.1f}, true);
  RoofUnit(o, roof, -1.0f);
  return roof;
}

float Coach(SceneObject& o, float l, const std::vector<float>& axles, const M& paint) {
  const float zf = l * 0.5f, zr = -zf;
  const float belt = 1.3f, sill = 1.5f, top = 2.75f, roof = 3.3f;
  Skirt(o, paint, belt, zr, zf, axles);
  // Luggage bay lids between the axles, and a black band under the windows.
  for (float z : {0.9f, -0.6f})
    for (float side : {-1.0f, 1.0f})
      Box(o, Parts().dark, {0.03f, belt - kSkirt - 0.15f, 0.04f}, {side * (kHalf + 0.01f), (kSkirt + belt) * 0.5f, z});
  Layer(o, Parts().dark, belt, sill, zr, zf, true, true);
  WindowBand(o, paint, sill, top, zr, zf, 2.2f);
  Roof(o, paint, top, roof, zr, zf);
  Door(o, zf - 1.2f, top);
  Door(o, -1.4f, top - 0.3f);
  Front(o, zf, 0.85f, 2.35f, 1.9f);
  Rear(o, zr, 1.0f, 1.9f);
  RearPanel(o, paint, zr, sill, sill + 0.5f * (top - sill));
  Display(o, {0, top + 0.2f, zf - 0.02f}, {kWidth - 2 * kCorner - 0.3f, 0.26f, 0.06f}, false);
  Display(o, {-kHalf - 0.01f, top - 0.2f, zf - 2.4f}, {0.04f, 0.22f, 1.0f}, true);
  return roof;
}

float DoubleDecker(SceneObject& o, float l, const std::vector<float>& axles, const M& paint) {
  const float zf = l * 0.5f, zr = -zf;
  const float belt = 1.1f, sill = 1.25f, lowerTop = 2.25f, upperSill = 2.7f, upperTop = 3.65f,
              roof = 4.25f;
  Skirt(o, paint, belt, zr, zf, axles);
  Layer(o, paint, belt, sill, zr, zf, true, true);
  WindowBand(o, paint, sill, lowerTop, zr, zf, 1.45f);
  Layer(o, paint, lowerTop, upperSill, zr, zf, true, true);
  WindowBand(o, paint, upperSill, upperTop, zr, zf, 1.45f);
  Roof(o, paint, upperTop, roof, zr, zf);
  Door(o, zf - 1.2f, lowerTop);
  Door(o, -0.3f, lowerTop);
  Front(o, zf, 0.72f, 1.95f, 1.45f);
  Rear(o, zr, 0.85f, 1.7f);
  RearPanel(o, paint, zr, sill, lowerTop);
  Display(o, {0, (lowerTop + upperSill) * 0.5f, zf - 0.02f}, {kWidth - 2 * kCorner - 0.2f, 0.3f, 0.06f}, false);
  Display(o, {-kHalf - 0.01f, (lowerTop + upperSill) * 0.5f, zf - 2.3f}, {0.04f, 0.26f, 1.2f}, true);
  return roof;
}

}  // namespace

float BusBodyShapes::AddBody(SceneObject& body, BusBuilder::Model model, float length,
                             const std::vector<float>& axles, const M& paint) {
  switch (model) {
    case BusBuilder::Model::kCoach:
      return Coach(body, length, axles, paint);
    case BusBuilder::Model::kDoubleDecker:
      return DoubleDecker(body, length, axles, paint);
    case BusBuilder::Model::kCityBus:
      break;
  }
  return CityBus(body, length, axles, paint);
}

void BusBodyShapes::GlazeForShowroom(SceneObject& body) {
  static const M glass = [] {
    auto m = Lit("BusShowroomGlass", Color::White(), 0.9f);
    m->texture = "ShowroomGlass";
    return m;
  }();
  for (const auto& c : body.Components()) {
    auto* shape = dynamic_cast<ShapeRenderer*>(c.get());
    if (shape != nullptr &&
        (shape->GetMaterial() == Parts().glass || shape->GetMaterial() == Parts().windscreen))
      shape->SetMaterial(glass);
  }
  for (const auto& child : body.Children()) GlazeForShowroom(*child);
}

void BusBodyShapes::AddWheel(SceneObject& wheel, float radius) {
  // Turned so the cylinders' axis lies along the axle (the wheel's local x).
  SceneObject& drawn = wheel.CreateChild("Tyre");
  drawn.SetLocalRotation(engine::Quat::AngleAxis(90.0f, Vec3::Forward()));
  const float d = radius * 2.0f;
  drawn.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{d, 0.3f, d}, Parts().rubber);
  drawn.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{d * 0.6f, 0.31f, d * 0.6f}, Parts().chrome)
      .castsShadow = false;
  drawn.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, Vec3{d * 0.2f, 0.34f, d * 0.2f}, Parts().dark)
      .castsShadow = false;
  // Spokes across the rim, so the wheel is seen to turn.
  for (const Vec3 size : {Vec3{d * 0.56f, 0.33f, 0.07f}, Vec3{0.07f, 0.33f, d * 0.56f}})
    drawn.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kBox, size, Parts().dark).castsShadow = false;
}
