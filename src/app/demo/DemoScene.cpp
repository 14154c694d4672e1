/*
 * Simulates a bus on a fixed street and describes the result as meshes, a camera and HUD elements.
 * Step turns input into speed, heading and position; Build is const and rebuilds the entire frame
 * from that state, so it can be called again without moving anything. Heading is in degrees, 0
 * faces -Z, and the driving code, the camera and the bus model must all agree on that. AddHud also
 * returns where the countdown and cash texts sit in the UI list.
 */
#include "app/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace app {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Mat4 Place(Vec3f position, Vec3f scale, float headingDeg = 0.0f) {
  // Read right to left: scale, then turn, then move. In another order the position would be scaled
  // or swung around the origin.
  return Mat4::Translation(position) * Mat4::RotationY(headingDeg) * Mat4::Scale(scale);
}

MeshDraw Draw(MeshShape shape, const Mat4& world, ColorRgba color, int texture = -1) {
  MeshDraw d;
  d.shape = shape;
  d.world = world;
  d.material.color = color;
  d.material.textureId = texture;
  return d;
}

UiElement Panel(UiRect rect, ColorRgba color) {
  UiElement e;
  e.kind = UiKind::kPanel;
  e.rect = rect;
  e.color = color;
  return e;
}

UiElement Text(UiRect rect, const char* text, float size, ColorRgba color, TextAlign align, bool bold) {
  UiElement e;
  e.kind = UiKind::kText;
  e.rect = rect;
  e.text = text;
  e.fontSizePx = size;
  e.color = color;
  e.align = align;
  e.bold = bold;
  return e;
}

}  // namespace

// Puts the bus back at the start in forward gear; countdown, cash, engine and pause state are
// kept.
void DemoScene::Reset() {
  busX_ = busZ_ = heading_ = speed_ = 0.0f;
  reverse_ = false;
}

void DemoScene::Step(float dt, const InputState& input) {
  // Pause is handled before the early return, otherwise the same key could not resume. While
  // paused, the other actions are dropped, not saved up.
  if (input.actions.pause) paused_ = !paused_;
  if (paused_ || dt <= 0.0f) return;
  if (input.actions.engineToggle) engineOn_ = !engineOn_;
  if (input.actions.reset) Reset();
  if (input.actions.gearDrive) reverse_ = false;
  if (input.actions.gearReverse) reverse_ = true;
  // The gear actions apply in sequence, so with drive and reverse in the same frame reverse wins,
  // and a toggle then flips that.
  if (input.actions.gearToggle) reverse_ = !reverse_;
  countdown_ = std::max(0.0f, countdown_ - dt);

  const float drive = engineOn_ ? input.throttle * (reverse_ ? -3.0f : 4.0f) : 0.0f;
  float speed = speed_ + drive * dt;
  // The constant 0.4 is rolling drag, which brings the bus to rest with no pedal pressed. At full
  // throttle in drive the net gain is 4 - 0.4 = 3.6 per second.
  const float braking = (input.brake * 8.0f + (input.handbrake ? 12.0f : 0.0f) + 0.4f) * dt;
  // Braking pulls toward zero from either side but never past it: at speed 0.05 a loss of 0.14
  // gives 0, not -0.09, so brakes cannot push the bus backwards.
  speed = speed > 0.0f ? std::max(0.0f, speed - braking) : std::min(0.0f, speed + braking);
  speed_ = std::clamp(speed, -6.0f, 25.0f);
  // Turn rate grows with speed and reverses when backing up, as with real steering.
  heading_ -= input.steer * std::clamp(speed_ / 8.0f, -1.0f, 1.0f) * 35.0f * dt;
  // Uses the heading just updated, along forward = (-sin, 0, -cos): heading 0 moves toward -Z and
  // heading 90 toward -X.
  busX_ += -std::sin(heading_ * kDegToRad) * speed_ * dt;
  busZ_ += -std::cos(heading_ * kDegToRad) * speed_ * dt;
}

DemoScene::Layout DemoScene::Build(RenderFrame& frame) const {
  // The caller passes the same frame again and again; without this reset meshes and HUD elements
  // would pile up.
  frame = RenderFrame{};
  AddStreet(frame);
  AddBus(frame);
  const Vec3f forward{-std::sin(heading_ * kDegToRad), 0.0f, -std::cos(heading_ * kDegToRad)};
  const Vec3f bus{busX_, 0.0f, busZ_};
  // The camera sits 17 behind and 7 above the bus and looks at a point 8 ahead of it. For a bus at
  // the origin with heading 0 that is (0, 7, 17) looking at (0, 1.5, -8).
  frame.camera.position = bus - forward * 17.0f + Vec3f{0, 7.0f, 0};
  frame.camera.view =
      Mat4::LookAt(frame.camera.position, bus + forward * 8.0f + Vec3f{0, 1.5f, 0}, {0, 1, 0});
  frame.camera.fovYDeg = 55.0f;
  frame.camera.farPlane = 800.0f;
  frame.fog = {120.0f, 520.0f};
  return AddHud(frame);
}

void DemoScene::AddStreet(RenderFrame& frame) const {
  MeshDraw ground =
      Draw(MeshShape::kPlane, Place({0, 0, -200}, {1200, 1, 1200}), {1, 1, 1, 1}, textures_.grass);
  ground.material.uvScaleU = ground.material.uvScaleV = 150.0f;
  ground.castsShadow = false;
  frame.meshes.push_back(ground);
  // Raised by 0.01 so that road and ground do not share a plane and flicker through each other.
  MeshDraw road =
      Draw(MeshShape::kPlane, Place({0, 0.01f, -250}, {10, 1, 700}), {1, 1, 1, 1}, textures_.road);
  road.material.uvScaleV = 35.0f;
  road.castsShadow = false;
  frame.meshes.push_back(road);

  const ColorRgba palette[] = {{0.85f, 0.78f, 0.65f, 1},
                               {0.7f, 0.45f, 0.35f, 1},
                               {0.6f, 0.65f, 0.7f, 1},
                               {0.9f, 0.88f, 0.82f, 1},
                               {0.55f, 0.6f, 0.5f, 1}};
  for (int i = 0; i < 18; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      // Fixed pseudo-random sizes so every run shows the same street.
      const int k = i * 7 + (side > 0 ? 3 : 0);
      // For i = 0 on the right side k is 3, giving height 8 + 111 % 23 = 27, width 10 + 39 % 6 =
      // 13 and depth 14 + 51 % 8 = 17.
      const float height = 8.0f + static_cast<float>((k * 37) % 23);
      const float width = 10.0f + static_cast<float>((k * 13) % 6);
      const float depth = 14.0f + static_cast<float>((k * 17) % 8);
      // Half the width is added so that the street-side wall stays 16 from the centre line
      // whatever the width: width 13 puts the centre at 22.5.
      const float x = static_cast<float>(side) * (16.0f + width * 0.5f);
      // Rows are 26 apart and depth is at most 21, so neighbouring buildings never touch.
      const float z = 20.0f - static_cast<float>(i) * 26.0f;
      frame.meshes.push_back(
          Draw(MeshShape::kBox, Place({x, height * 0.5f, z}, {width, height, depth}), palette[k % 5]));
    }
  }
  for (int i = 0; i < 14; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side) * 8.5f;
      const float z = 5.0f - static_cast<float>(i) * 34.0f;
      frame.meshes.push_back(
          Draw(MeshShape::kCylinder, Place({x, 1.5f, z}, {0.4f, 3.0f, 0.4f}), {0.4f, 0.28f, 0.18f, 1}));
      frame.meshes.push_back(
          Draw(MeshShape::kSphere, Place({x, 4.2f, z}, {3.2f, 3.2f, 3.2f}), {0.2f, 0.5f, 0.22f, 1}));
    }
  }
  // A bus-stop shelter ahead on the right.
  frame.meshes.push_back(
      Draw(MeshShape::kBox, Place({7.0f, 1.4f, -40.0f}, {2.0f, 2.8f, 6.0f}), {0.3f, 0.55f, 0.85f, 0.8f}));
}

void DemoScene::AddBus(RenderFrame& frame) const {
  // Body and wheels are placed relative to this transform, so they move and turn as one.
  const Mat4 base = Mat4::Translation({busX_, 0.0f, busZ_}) * Mat4::RotationY(heading_);
  frame.meshes.push_back(Draw(MeshShape::kBox,
                              base * Mat4::Translation({0, 1.95f, 0}) * Mat4::Scale({2.5f, 3.0f, 11.0f}),
                              {1, 1, 1, 1}, textures_.busPaint));
  for (float wx : {-1.2f, 1.2f}) {
    for (float wz : {-3.6f, 3.6f}) {
      // The cylinder is scaled while upright, so 0.4 is the tyre's width, and then tipped by 90
      // degrees to lie along the axle.
      frame.meshes.push_back(Draw(
          MeshShape::kCylinder,
          base * Mat4::Translation({wx, 0.5f, wz}) * Mat4::RotationZ(90.0f) * Mat4::Scale({1.0f, 0.4f, 1.0f}),
          {0.08f, 0.08f, 0.08f, 1}));
    }
  }
}

DemoScene::Layout DemoScene::AddHud(RenderFrame& frame) const {
  Layout layout;
  const ColorRgba shade{0.0f, 0.0f, 0.0f, 0.5f};
  char buffer[64];

  frame.ui.push_back(Panel({0.5f, 1, 0.5f, 1, -110, -74, 110, -10}, shade));
  // Rounding up makes 59.2 s show as 01:00 and keeps 00:00 for when the time has really run out.
  const int total = static_cast<int>(std::ceil(countdown_));
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", total / 60, total % 60);
  // Taken just before the push, so it is the index of the text itself and not of the panel behind
  // it.
  layout.countdownIndex = static_cast<int>(frame.ui.size());
  frame.ui.push_back(
      Text({0.5f, 1, 0.5f, 1, -100, -70, 100, -14}, buffer, 46, {1, 1, 1, 1}, TextAlign::kCenter, true));

  frame.ui.push_back(Panel({0, 1, 0, 1, 10, -62, 250, -10}, shade));
  std::snprintf(buffer, sizeof buffer, "Cash: %d", cash_);
  layout.cashIndex = static_cast<int>(frame.ui.size());
  frame.ui.push_back(
      Text({0, 1, 0, 1, 20, -60, 245, -12}, buffer, 30, {1.0f, 0.85f, 0.2f, 1}, TextAlign::kLeft, true));
  frame.ui.push_back(
      Text({0, 1, 0, 1, 20, -96, 245, -66}, "Passengers: 12", 22, {1, 1, 1, 1}, TextAlign::kLeft, false));

  // Mood bar: a dark track with a green fill.
  frame.ui.push_back(Panel({0, 1, 0, 1, 20, -124, 240, -106}, {0.1f, 0.1f, 0.1f, 0.7f}));
  UiElement mood = Panel({0, 1, 0, 1, 22, -122, 238, -108}, {0.3f, 0.85f, 0.35f, 1});
  mood.kind = UiKind::kImage;
  mood.fillAmount = 0.7f;
  frame.ui.push_back(mood);

  // Pause button, top right.
  const UiRect pauseRect{1, 1, 1, 1, -74, -74, -10, -10};
  frame.ui.push_back(Panel(pauseRect, {0.95f, 0.55f, 0.1f, 0.95f}));
  frame.ui.push_back(Text(pauseRect, "II", 34, {1, 1, 1, 1}, TextAlign::kCenter, true));
  // Shares pauseRect with the drawn button so the two cannot drift apart, and is added while
  // paused as well, so a click can resume.
  frame.clickables.push_back({kPauseButton, pauseRect});

  // The sign of the speed is dropped here; the letter shows the selected gear, which can differ
  // from the direction the bus is still rolling in.
  std::snprintf(buffer, sizeof buffer, "%s  %s  %.0f km/h", engineOn_ ? "Engine ON" : "Engine OFF",
                reverse_ ? "R" : "D", std::abs(SpeedKmh()));
  frame.ui.push_back(Panel({1, 0, 1, 0, -330, 10, -10, 50}, shade));
  frame.ui.push_back(
      Text({1, 0, 1, 0, -320, 10, -20, 50}, buffer, 24, {1, 1, 1, 1}, TextAlign::kRight, false));

  // Added last so the dimming panel and its text follow the rest of the HUD in the list.
  if (paused_) {
    frame.ui.push_back(Panel({0, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0.45f}));
    frame.ui.push_back(
        Text({0, 0.5f, 1, 0.5f, 0, -40, 0, 40}, "Paused", 64, {1, 1, 1, 1}, TextAlign::kCenter, true));
  }
  return layout;
}

}  // namespace app
