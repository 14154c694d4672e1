/*
 * Moves confetti by hand, without physics bodies: creation builds all the pieces hidden, with
 * random launch time, velocity and spin, and each frame moves those whose moment has come. age_ is
 * the clock they share, advanced once per frame and compared with each launchAt. A piece goes from
 * waiting to airborne to landed and is not launched again.
 */
#include "game/hazards/CelebrationBurst.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/ShapeRenderer.h"

namespace {

constexpr float kGravity = 9.81f;

// A small repeatable generator (xorshift), so every run throws the same confetti.
struct Dice {
  // Must not be 0: the shifts and xors turn 0 into 0, so each draw would be the same.
  std::uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Keeps the low 24 bits, which a float holds exactly, and gives 0 to 1 with both ends
    // included.
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
  float Between(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

void CelebrationBurst::OnCreate() {
  origin_ = Object().Position();
  // Seed 0 is replaced by 1, so both give the same burst.
  Dice dice{seed == 0 ? 1u : seed};
  pieces_.clear();
  for (int i = 0; i < pieces; ++i) {
    Piece p;
    p.object = &Object().CreateChild("Confetti" + std::to_string(i));
    const float size = pieceSize * dice.Between(0.7f, 1.3f);
    auto material = colours.empty() ? nullptr : colours[static_cast<std::size_t>(i) % colours.size()];
    auto& shape = p.object->AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox,
                                                                engine::Vec3{size, size * 0.2f, size}, material);
    shape.castsShadow = false;
    p.launchAt = dice.Between(0.0f, launchSeconds);
    // A braced list is evaluated from left to right, which fixes the order of the three draws.
    // Adding or moving a draw changes the pieces that follow.
    p.velocity = {dice.Between(-spread, spread), dice.Between(minRise, maxRise), dice.Between(-spread, spread)};
    p.spin = dice.Between(-400.0f, 400.0f);
    p.object->SetActive(false);
    pieces_.push_back(p);
  }
  age_ = 0.0f;
}

void CelebrationBurst::OnFrame() {
  const float dt = GetEngine().DeltaTime();
  age_ += dt;
  for (Piece& p : pieces_) {
    if (p.landed || age_ < p.launchAt) continue;
    if (!p.airborne) {
      p.airborne = true;
      p.object->SetActive(true);
    }
    // With dt 0.02 and a speed of -2.9, gravity gives about -3.096, which the default flutterSpeed
    // holds at -3.
    p.velocity.y = std::max(p.velocity.y - kGravity * dt, -flutterSpeed);
    // Falling confetti drifts less and less sideways.
    if (p.velocity.y < 0.0f) {
      // At dt 0.02 a piece keeps 0.97 of its drift. The inner min stops the factor at 0 on very
      // long frames, where the drift would otherwise reverse.
      p.velocity.x *= 1.0f - std::min(1.0f, 1.5f * dt);
      p.velocity.z *= 1.0f - std::min(1.0f, 1.5f * dt);
    }
    p.offset = p.offset + p.velocity * dt;
    if (p.offset.y < 0.0f && p.velocity.y < 0.0f) {
      p.landed = true;
      p.airborne = false;
      p.object->SetActive(false);
      continue;
    }
    const float t = age_ - p.launchAt;
    p.object->SetPositionAndRotation(origin_ + p.offset,
                                     engine::Quat::FromEuler({p.spin * t, p.spin * 0.7f * t, 0.0f}));
  }
}

int CelebrationBurst::PiecesAirborne() const {
  return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.airborne; }));
}

float CelebrationBurst::HighestPiece() const {
  float h = 0.0f;
  for (const Piece& p : pieces_) {
    if (p.airborne) h = std::max(h, p.offset.y);
  }
  return h;
}
