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
  return std::clamp(0.5f - d / px, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// A ring segment: the points near the circle (cx, cy, r) within half width w, with y on the given
// side of cy (below when lower, above otherwise).
float Arc(float x, float y, float cx, float cy, float r, float w, bool lower) {
  const float ring = std::fabs(std::hypot(x - cx, y - cy) - r) - w;
  const float side = lower ? y - cy : cy - y;
  return std::max(ring, side);
}

// A segment from (ax, ay) to (bx, by) of half width w.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - t * dx, y - ay - t * dy) - w;
}

float Box(float x, float y, float hx, float hy, float round) {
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
      const float y = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      const float alpha = Cover(shape(x, y), px);
      const float ink = Cover(details(x, y), px);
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
  const auto face = [](float x, float y) { return Circle(x, y, 0, 0, 0.94f); };
  const auto details = [mood](float x, float y) {
    const float rim = std::fabs(Circle(x, y, 0, 0, 0.88f)) - 0.05f;
    const float eyeY = mood == Mood::kFear ? 0.22f : 0.18f;
    const float eyeR = mood == Mood::kFear ? 0.14f : 0.11f;
    float d = std::min({rim, Circle(x, y, -0.32f, eyeY, eyeR), Circle(x, y, 0.32f, eyeY, eyeR)});
    switch (mood) {
      case Mood::kHappy:
        d = std::min(d, Arc(x, y, 0, -0.05f, 0.48f, 0.07f, true));
        break;
      case Mood::kFear:
        d = std::min({d, Circle(x, y, 0, -0.42f, 0.16f), Segment(x, y, -0.5f, 0.5f, -0.18f, 0.58f, 0.05f),
                      Segment(x, y, 0.18f, 0.58f, 0.5f, 0.5f, 0.05f)});
        break;
      case Mood::kAngry:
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
    const float border = std::fabs(Box(x, y, 0.8f, 0.45f, 0.06f)) - 0.04f;
    const float seal = std::fabs(Circle(x, y, 0, 0, 0.28f)) - 0.07f;
    return std::min({border, seal, Circle(x, y, -0.6f, 0, 0.07f), Circle(x, y, 0.6f, 0, 0.07f)});
  };
  return Draw({1, 1, 1}, note, details);
}

TexturePixels IconSynth::Passenger() {
  const auto person = [](float x, float y) {
    const float head = Circle(x, y, 0, 0.45f, 0.36f);
    const float body = std::max(Circle(x, y, 0, -0.85f, 0.78f), -0.92f - y);
    return std::min(head, body);
  };
  return Draw({1, 1, 1}, person, [](float, float) { return 1.0f; });
}

TexturePixels IconSynth::SteeringWheel(float degrees) {
  const int n = kWheelSize;
  TexturePixels t{n, n, std::vector<std::uint8_t>(static_cast<std::size_t>(n * n * 4))};
  const float px = 2.0f / static_cast<float>(n);
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float sx = (static_cast<float>(i) + 0.5f) * px - 1.0f;
      const float sy = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      // Turned back anticlockwise into the wheel's own upright frame.
      const float x = c * sx - s * sy, y = s * sx + c * sy;
      const float rim = std::fabs(Circle(x, y, 0, 0, 0.82f)) - 0.13f;
      const float mark = std::max(rim, std::fabs(x) - 0.09f) + (y < 0.0f ? 1.0f : 0.0f);
      const float spokes =
          std::min({Segment(x, y, 0, 0, -0.75f, -0.05f, 0.09f), Segment(x, y, 0, 0, 0.75f, -0.05f, 0.09f),
                    Segment(x, y, 0, 0, 0, -0.75f, 0.09f)});
      const float hub = Circle(x, y, 0, 0, 0.22f);
      const float aRim = Cover(rim, px), aMark = Cover(mark, px), aSpoke = Cover(spokes, px),
                  aHub = Cover(hub, px);
      // Paint back to front: spokes, hub, rim, mark.
      Rgb col{0.55f, 0.57f, 0.6f};
      float alpha = aSpoke;
      const auto over = [&](Rgb top, float cover) {
        col = {col.r * (1 - cover) + top.r * cover, col.g * (1 - cover) + top.g * cover,
               col.b * (1 - cover) + top.b * cover};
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
  // Units: y from -1 (bottom) to 1 (top), x with the same scale, centred.
  const float px = 2.0f / static_cast<float>(h);
  const float halfW = static_cast<float>(w) / static_cast<float>(h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * px - halfW;
      const float y = 1.0f - (static_cast<float>(j) + 0.5f) * px;
      const float body = Box(x, y - 0.08f, halfW - 0.08f, 0.72f, 0.22f);
      const float roof = Box(x + 0.1f, y - 0.84f, halfW - 0.7f, 0.07f, 0.05f);
      const float windows = Box(x - 0.05f, y - 0.3f, halfW - 0.5f, 0.26f, 0.06f);
      // Window posts split the band into panes.
      float posts = 1.0f;
      for (int k = -3; k <= 3; ++k) posts = std::min(posts, std::fabs(x - static_cast<float>(k) * 0.62f) - 0.04f);
      const float windscreen = Box(x - (halfW - 0.3f), y - 0.25f, 0.2f, 0.34f, 0.1f);
      const float door = std::min(Box(x - 1.0f, y + 0.12f, 0.2f, 0.5f, 0.04f), Box(x + 0.45f, y + 0.12f, 0.2f, 0.5f, 0.04f));
      const float stripe = Box(x, y + 0.2f, halfW - 0.1f, 0.06f, 0.0f);
      const float skirt = Box(x, y + 0.56f, halfW - 0.1f, 0.09f, 0.05f);
      const float wheels = std::min(Circle(x, y, -1.55f, -0.62f, 0.34f), Circle(x, y, 1.75f, -0.62f, 0.34f));
      const float hubs = std::min(Circle(x, y, -1.55f, -0.62f, 0.14f), Circle(x, y, 1.75f, -0.62f, 0.14f));
      const float lamp = Circle(x, y, halfW - 0.14f, -0.3f, 0.07f);
      Rgb col{0, 0, 0};
      float alpha = 0.0f;
      const auto over = [&](Rgb top, float cover) {
        col = {col.r * (1 - cover) + top.r * cover, col.g * (1 - cover) + top.g * cover,
               col.b * (1 - cover) + top.b * cover};
        alpha = alpha + cover * (1.0f - alpha);
      };
      over({0.98f, 0.76f, 0.12f}, Cover(std::min(body, roof), px));
      over({0.86f, 0.18f, 0.14f}, Cover(std::max(stripe, body), px));
      over({0.3f, 0.3f, 0.34f}, Cover(std::max(skirt, body), px));
      over({0.16f, 0.26f, 0.38f}, Cover(std::min(std::max(windows, -posts), windscreen), px));
      over({0.55f, 0.75f, 0.9f}, Cover(std::max(windows, -posts) + 0.18f + (y - 0.3f) * 0.5f, px) * 0.5f);
      over({0.2f, 0.3f, 0.42f}, Cover(door, px));
      over({1.0f, 0.95f, 0.7f}, Cover(lamp, px));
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
