/*
 * Paints small RGBA pictures in memory by working out, for each pixel centre, its signed distance
 * to a few simple shapes and turning that distance into soft-edged coverage. Distances are
 * negative inside, so min joins two shapes, max intersects them, max with a negated distance cuts
 * one out, and fabs(d) - w turns an outline into a band of half width w. Faces, cash and passenger
 * hand a silhouette and a detail function to a shared painter, while the wheel and the bus run
 * their own pixel loops and lay coloured layers from back to front. The functions keep no state
 * between calls, and each returns a fresh picture whose top row comes first.
 */
#include "app/render/IconSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {

namespace {

constexpr float kInk = 0.18f;  // the details: dark, whatever colour paints the icon

struct Rgb {
  float r, g, b;
};

// Coverage 0..1 of a shape whose signed distance (negative inside) is d, in units where one pixel
// is px: a one-pixel soft edge.
float Cover(float d, float px) {
  // Coverage is 0.5 exactly on the outline and reaches 1 half a pixel inside and 0 half a pixel
  // outside. In a 64-pixel icon px is 0.03125, so d = -0.0156 is already fully covered.
  return std::clamp(0.5f - d / px, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// A ring segment: the points near the circle (cx, cy, r) within half width w, with y on the given
// side of cy (below when lower, above otherwise).
float Arc(float x, float y, float cx, float cy, float r, float w, bool lower) {
  // Negative within w of the circle line; the max with side below then keeps the half where side
  // is negative too.
  const float ring = std::fabs(std::hypot(x - cx, y - cy) - r) - w;
  const float side = lower ? y - cy : cy - y;
  return std::max(ring, side);
}

// A segment from (ax, ay) to (bx, by) of half width w.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  // t is the nearest point's place along the segment, clamped so that the ends come out round. The
  // two ends must differ, or this divides zero by zero.
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - t * dx, y - ay - t * dy) - w;
}

float Box(float x, float y, float hx, float hy, float round) {
  // hx and hy are half sizes that already include the rounded corners, so round must not exceed
  // either. For Box(x, y, 0.95, 0.6, 0.1) at (0.95, 0), qx is 0.1 and qy is -0.5, giving 0.1 + 0 -
  // 0.1 = 0, right on the edge.
  const float qx = std::fabs(x) - hx + round, qy = std::fabs(y) - hy + round;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// Draws an icon from two distance functions over x, y in -1..1 (y up): the shape (its colour
// base) and the details drawn in ink on it.
TexturePixels Draw(Rgb base, const std::function<float(float, float)>& shape,
                   const std::function<float(float, float)>& details) {
  TexturePixels t{
      IconSynth::kSize, IconSynth::kSize,
      std::vector<std::uint8_t>(static_cast<std::size_t>(IconSynth::kSize * IconSynth::kSize * 4))};
  const float px = 2.0f / static_cast<float>(IconSynth::kSize);
  for (int j = 0; j < t.height; ++j) {
    for (int i = 0; i < t.width; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * px - 1.0f;
      // Rows run downwards while y points up, so row 0 of a 64-pixel icon samples y = 0.984.
      const float y = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      const float alpha = Cover(shape(x, y), px);
      const float ink = Cover(details(x, y), px);
      // Ink changes the colour but not the alpha, so a detail reaching past the shape stays
      // invisible there.
      const auto mix = [&](float c) { return c * (1.0f - ink) + kInk * ink; };
      const auto k = static_cast<std::size_t>((j * t.width + i) * 4);
      t.rgba[k] = static_cast<std::uint8_t>(std::lround(mix(base.r) * 255.0f));
      t.rgba[k + 1] = static_cast<std::uint8_t>(std::lround(mix(base.g) * 255.0f));
      t.rgba[k + 2] = static_cast<std::uint8_t>(std::lround(mix(base.b) * 255.0f));
      t.rgba[k + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return t;
}

}  // namespace

TexturePixels IconSynth::Face(Mood mood) {
  const Rgb base = mood == Mood::kAngry  ? Rgb{1.0f, 0.55f, 0.42f}
                   : mood == Mood::kFear ? Rgb{0.92f, 0.95f, 1.0f}
                                         : Rgb{1.0f, 1.0f, 1.0f};
  // The radius stops 0.06 short of the picture's edge, nearly two pixels, which leaves room for
  // the soft outline.
  const auto face = [](float x, float y) { return Circle(x, y, 0, 0, 0.94f); };
  const auto details = [mood](float x, float y) {
    // A dark band from radius 0.83 to 0.93, just inside the face's own edge at 0.94.
    const float rim = std::fabs(Circle(x, y, 0, 0, 0.88f)) - 0.05f;
    const float eyeY = mood == Mood::kFear ? 0.22f : 0.18f;
    const float eyeR = mood == Mood::kFear ? 0.14f : 0.11f;
    float d = std::min({rim, Circle(x, y, -0.32f, eyeY, eyeR), Circle(x, y, 0.32f, eyeY, eyeR)});
    switch (mood) {
      case Mood::kHappy:
        // The lower half of a circle centred at y = -0.05, so the smile's lowest point lies near
        // -0.53 and its ends turn up.
        d = std::min(d, Arc(x, y, 0, -0.05f, 0.48f, 0.07f, true));
        break;
      case Mood::kFear:
        // The brows climb towards the middle, from y = 0.5 at the outer ends to 0.58 at the inner
        // ones.
        d = std::min({d, Circle(x, y, 0, -0.42f, 0.16f), Segment(x, y, -0.5f, 0.5f, -0.18f, 0.58f, 0.05f),
                      Segment(x, y, 0.18f, 0.58f, 0.5f, 0.5f, 0.05f)});
        break;
      case Mood::kAngry:
        // The upper half of a circle centred low at y = -0.72 makes the frown, its top near -0.3.
        // The brows fall towards the middle, from 0.52 to 0.36.
        d = std::min({d, Arc(x, y, 0, -0.72f, 0.42f, 0.07f, false),
                      Segment(x, y, -0.52f, 0.52f, -0.14f, 0.36f, 0.06f),
                      Segment(x, y, 0.14f, 0.36f, 0.52f, 0.52f, 0.06f)});
        break;
    }
    return d;
  };
  return Draw(base, face, details);
}

TexturePixels IconSynth::Cash() {
  const auto note = [](float x, float y) { return Box(x, y, 0.95f, 0.6f, 0.1f); };
  const auto details = [](float x, float y) {
    // Both the border and the seal are outlines widened into bands, here 0.04 to either side of
    // the inner rectangle's edge.
    const float border = std::fabs(Box(x, y, 0.8f, 0.45f, 0.06f)) - 0.04f;
    const float seal = std::fabs(Circle(x, y, 0, 0, 0.28f)) - 0.07f;
    return std::min({border, seal, Circle(x, y, -0.6f, 0, 0.07f), Circle(x, y, 0.6f, 0, 0.07f)});
  };
  return Draw({1, 1, 1}, note, details);
}

TexturePixels IconSynth::Passenger() {
  const auto person = [](float x, float y) {
    const float head = Circle(x, y, 0, 0.45f, 0.36f);
    // The shoulders are the top of a large circle, cut flat at y = -0.92 by the second term. They
    // peak at -0.07 and the head ends at 0.09, so a clear gap separates the two.
    const float body = std::max(Circle(x, y, 0, -0.85f, 0.78f), -0.92f - y);
    return std::min(head, body);
  };
  // A constant distance of 1 is far outside at this pixel size, so the coverage is 0 and no ink is
  // drawn.
  return Draw({1, 1, 1}, person, [](float, float) { return 1.0f; });
}

TexturePixels IconSynth::SteeringWheel(float degrees) {
  const int n = kWheelSize;
  TexturePixels t{n, n, std::vector<std::uint8_t>(static_cast<std::size_t>(n * n * 4))};
  const float px = 2.0f / static_cast<float>(n);
  // The pixel's position is turned back rather than the shapes turned forward, so the distances
  // below can describe an upright wheel. At 90 degrees c is 0 and s is 1: the screen point (0.82,
  // 0) becomes (0, 0.82), which puts the top mark on the right, a clockwise turn.
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float sx = (static_cast<float>(i) + 0.5f) * px - 1.0f;
      const float sy = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      // Turned back anticlockwise into the wheel's own upright frame.
      const float x = c * sx - s * sy, y = s * sx + c * sy;
      const float rim = std::fabs(Circle(x, y, 0, 0, 0.82f)) - 0.13f;
      // The mark is the part of the rim within 0.09 of the vertical axis. That strip also crosses
      // the rim at the bottom, so adding 1 for negative y pushes the lower crossing out of reach.
      const float mark = std::max(rim, std::fabs(x) - 0.09f) + (y < 0.0f ? 1.0f : 0.0f);
      const float spokes =
          std::min({Segment(x, y, 0, 0, -0.75f, -0.05f, 0.09f), Segment(x, y, 0, 0, 0.75f, -0.05f, 0.09f),
                    Segment(x, y, 0, 0, 0, -0.75f, 0.09f)});
      const float hub = Circle(x, y, 0, 0, 0.22f);
      const float aRim = Cover(rim, px), aMark = Cover(mark, px), aSpoke = Cover(spokes, px),
                  aHub = Cover(hub, px);
      // Paint back to front: spokes, hub, rim, mark.
      Rgb col{0.55f, 0.57f, 0.6f};
      // The spokes are the first layer: the colour starts as theirs everywhere, and their coverage
      // alone decides the starting alpha.
      float alpha = aSpoke;
      const auto over = [&](Rgb top, float cover) {
        col = {col.r * (1 - cover) + top.r * cover, col.g * (1 - cover) + top.g * cover,
               col.b * (1 - cover) + top.b * cover};
        // Coverage builds up without passing 1: 0.5 laid over 0.5 gives 0.75.
        alpha = alpha + cover * (1.0f - alpha);
      };
      over({0.3f, 0.31f, 0.34f}, aHub);
      over({0.16f, 0.17f, 0.19f}, aRim);
      over({0.9f, 0.2f, 0.15f}, aMark);
      const auto k = static_cast<std::size_t>((j * n + i) * 4);
      t.rgba[k] = static_cast<std::uint8_t>(std::lround(col.r * 255.0f));
      t.rgba[k + 1] = static_cast<std::uint8_t>(std::lround(col.g * 255.0f));
      t.rgba[k + 2] = static_cast<std::uint8_t>(std::lround(col.b * 255.0f));
      t.rgba[k + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return t;
}

TexturePixels IconSynth::TitleBus() {
  const int w = kTitleBusWidth, h = kTitleBusHeight;
  TexturePixels t{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
  // Units: y from -1 (bottom) to 1 (top), x with the same scale, centred; the front is at +x.
  const float px = 2.0f / static_cast<float>(h);
  // With 512 x 200 pixels this is 2.56, so x runs from -2.56 to 2.56 and one pixel is 0.01 units
  // both ways.
  const float halfW = static_cast<float>(w) / static_cast<float>(h);
  // A city bus's side: the front door ahead of the front axle, the middle door between the axles;
  // the window band and the stripe stop at the doors, which run from the floor to the roof line.
  struct Span {
    float x0, x1;
  };
  constexpr Span kDoors[] = {{1.5f, 1.98f}, {-0.42f, 0.12f}};
  // The panes keep 0.08 clear of the doors: one ends at -0.5 before the door at -0.42, and the
  // next starts at 0.2 after that door ends at 0.12. Moving a door means moving its neighbours
  // here too.
  constexpr Span kPanes[] = {{-2.3f, -1.72f}, {-1.66f, -1.1f}, {-1.04f, -0.5f}, {0.2f, 0.8f}, {0.86f, 1.42f}};
  // The wheel radius used below is 0.34, so the tyres end at y = -0.96, just inside the picture.
  constexpr float kWheelY = -0.62f, kFrontWheel = 1.05f, kRearWheel = -1.42f;
  constexpr float kBandBottom = 0.06f, kBandTop = 0.56f;
  // Turns edges into the centre and half sizes Box expects. The front door, x 1.5 to 1.98 and y
  // -0.5 to 0.6, becomes a box centred at (1.74, 0.05) with half sizes 0.24 and 0.55.
  const auto spanBox = [](float x, float y, Span s, float y0, float y1, float round) {
    return Box(x - (s.x0 + s.x1) * 0.5f, y - (y0 + y1) * 0.5f, (s.x1 - s.x0) * 0.5f, (y1 - y0) * 0.5f, round);
  };
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * px - halfW;
      const float y = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      // The body spans y -0.64 to 0.8, and the roof unit starts at 0.77, so the two overlap and
      // join without a gap.
      const float body = Box(x, y - 0.08f, halfW - 0.08f, 0.72f, 0.22f);
      const float roof = Box(x + 0.2f, y - 0.84f, halfW - 0.9f, 0.07f, 0.05f);
      // A distance of 1 counts as far outside, a neutral start for the min over the spans.
      float doors = 1.0f, doorGlass = 1.0f, panes = 1.0f, gloss = 1.0f;
      for (const Span& d : kDoors) {
        doors = std::min(doors, spanBox(x, y, d, -0.5f, 0.6f, 0.03f));
        // Two glazed leaves with a seal between them.
        const float mid = (d.x0 + d.x1) * 0.5f;
        doorGlass = std::min({doorGlass, spanBox(x, y, {d.x0 + 0.04f, mid - 0.015f}, -0.42f, 0.54f, 0.02f),
                              spanBox(x, y, {mid + 0.015f, d.x1 - 0.04f}, -0.42f, 0.54f, 0.02f)});
      }
      for (const Span& p : kPanes) {
        const float pane = spanBox(x, y, p, kBandBottom, kBandTop, 0.05f);
        panes = std::min(panes, pane);
        // A slanting sheen across the upper part of each pane.
        const float slant = std::fabs(x - p.x0 - 0.18f - (y - kBandBottom) * 0.45f) - 0.06f;
        // The sheen has to lie inside the pane, inside the slanted band and above y = 0.3 at once,
        // hence the max of the three.
        gloss = std::min(gloss, std::max({pane, slant, 0.3f - y}));
      }
      const float windscreen = Box(x - (halfW - 0.3f), y - 0.14f, 0.2f, 0.34f, 0.08f);
      const float sign = Box(x - (halfW - 0.3f), y - 0.6f, 0.17f, 0.06f, 0.02f);
      // The lettering is a row of bars 0.032 wide, repeated every 0.05. Adding 8 keeps the
      // argument of fmod positive across the whole picture; fmod keeps the sign of its argument,
      // so negative x would break the pattern.
      const float signText = std::max(Box(x - (halfW - 0.3f), y - 0.6f, 0.13f, 0.025f, 0.0f),
                                      std::fabs(std::fmod(x + 8.0f, 0.05f) - 0.025f) - 0.016f);
      // The max with -doors cuts the door openings out of the stripe.
      const float stripe = std::max(Box(x, y + 0.2f, halfW - 0.1f, 0.06f, 0.0f), -doors);
      const float skirt = Box(x, y + 0.56f, halfW - 0.1f, 0.09f, 0.05f);
      const float arches =
          std::min(Circle(x, y, kRearWheel, kWheelY, 0.41f), Circle(x, y, kFrontWheel, kWheelY, 0.41f));
      const float wheels =
          std::min(Circle(x, y, kRearWheel, kWheelY, 0.34f), Circle(x, y, kFrontWheel, kWheelY, 0.34f));
      const float hubs =
          std::min(Circle(x, y, kRearWheel, kWheelY, 0.14f), Circle(x, y, kFrontWheel, kWheelY, 0.14f));
      const float headlamp = Circle(x, y, halfW - 0.14f, -0.36f, 0.07f);
      const float tailLamp = Box(x + halfW - 0.12f, y + 0.3f, 0.04f, 0.1f, 0.02f);
      Rgb col{0, 0, 0};
      float alpha = 0.0f;
      const auto over = [&](Rgb top, float cover) {
        col = {col.r * (1 - cover) + top.r * cover, col.g * (1 - cover) + top.g * cover,
               col.b * (1 - cover) + top.b * cover};
        alpha = alpha + cover * (1.0f - alpha);
      };
      // Later layers cover earlier ones, so the order matters: glass before its sheen, doors
      // before their glass, arches before wheels, wheels before hubs.
      over({0.98f, 0.76f, 0.12f}, Cover(std::min(body, roof), px));
      over({0.86f, 0.18f, 0.14f}, Cover(std::max(stripe, body), px));
      over({0.3f, 0.3f, 0.34f}, Cover(std::max(skirt, body), px));
      over({0.16f, 0.26f, 0.38f}, Cover(std::min(panes, windscreen), px));
      // Scaled to 0.35 so that the pane's colour still shows through the sheen.
      over({0.55f, 0.75f, 0.9f}, Cover(gloss, px) * 0.35f);
      over({0.14f, 0.14f, 0.16f}, Cover(sign, px));
      over({1.0f, 0.62f, 0.1f}, Cover(signText, px));
      over({0.24f, 0.25f, 0.28f}, Cover(doors, px));
      over({0.22f, 0.34f, 0.46f}, Cover(doorGlass, px));
      // The arches are clipped to the body so that no dark disc hangs below it. The wheels are
      // left unclipped, as they must reach past the body's lower edge.
      over({0.2f, 0.2f, 0.22f}, Cover(std::max(arches, body), px));
      over({1.0f, 0.95f, 0.7f}, Cover(headlamp, px));
      over({0.85f, 0.12f, 0.1f}, Cover(tailLamp, px));
      over({0.12f, 0.12f, 0.14f}, Cover(wheels, px));
      over({0.7f, 0.72f, 0.75f}, Cover(hubs, px));
      const auto k = static_cast<std::size_t>((j * w + i) * 4);
      t.rgba[k] = static_cast<std::uint8_t>(std::lround(col.r * 255.0f));
      t.rgba[k + 1] = static_cast<std::uint8_t>(std::lround(col.g * 255.0f));
      t.rgba[k + 2] = static_cast<std::uint8_t>(std::lround(col.b * 255.0f));
      t.rgba[k + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return t;
}

}  // namespace app
