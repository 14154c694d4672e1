#include "scenes/CityProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/ShapeRenderer.h"
#include "scenes/CityPalette.h"
#include "scenes/StaticBatch.h"

using engine::Vec3;

namespace {

// The merged meshes of one material after the batch is built, gathered into one list of triangles.
struct Triangle {
  Vec3 a, b, c;
  Vec3 Normal() const { return Vec3::Cross(b - a, c - a); }
};

std::vector<Triangle> TrianglesOf(StaticBatch& batch, const engine::Material* material) {
  engine::Engine engine;
  engine::SceneObject& root = engine.ActiveScene().CreateObject("Root");
  engine::SceneObject& built = batch.Build(root, "Looks");
  std::vector<Triangle> out;
  for (const auto& child : built.Children()) {
    auto* r = child->GetComponent<engine::ShapeRenderer>();
    if (r == nullptr || r->GetMaterial().get() != material) continue;
    const engine::Mesh& m = *r->GetMesh();
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
      out.push_back({m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                     m.vertices[m.indices[i + 2]].position});
  }
  return out;
}

float Area(const std::vector<Triangle>& tris) {
  float a = 0;
  for (const Triangle& t : tris) a += t.Normal().Length() * 0.5f;
  return a;
}

}  // namespace

// A road's surface follows its line round bends with no gap or overlap: every face looks up, and
// the area is the width times the line's length (a gap at a bend would lose area, an unmitred
// overlap add it), on a straight line, a right-angle corner and a gentle curve.
TEST(CityProps, StripsFaceUpAndCoverTheirWidthRoundBends) {
  std::vector<Vec3> curve;
  for (int a = 0; a <= 18; ++a) {
    const float t = static_cast<float>(a) * 3.14159265f / 36.0f;
    curve.push_back(Vec3{std::sin(t), 0, std::cos(t)} * 60.0f);
  }
  const struct {
    const char* name;
    std::vector<Vec3> line;
  } cases[] = {{"straight", {{0, 0, 0}, {0, 0, 50}}},
               {"corner", {{0, 0, 0}, {0, 0, 40}, {30, 0, 40}}},
               {"curve", curve}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityPalette pal;
    StaticBatch batch(500.0f);
    CityProps::AddStrip(batch, pal.asphaltTexture, c.line, -1.0f, 3.0f, 0.02f, engine::Color::White());
    const auto tris = TrianglesOf(batch, pal.asphaltTexture.get());
    ASSERT_FALSE(tris.empty());
    float length = 0;
    for (std::size_t i = 1; i < c.line.size(); ++i) length += Vec3::Distance(c.line[i - 1], c.line[i]);
    for (const Triangle& t : tris) {
      EXPECT_GT(t.Normal().y, 0.0f);
      EXPECT_NEAR(t.a.y, 0.02f, 1e-5f);
    }
    // The band lies 1 m left to 3 m right of the line: mitred at a corner, its area is that of the
    // centre of the band (1 m right of the line) times the width.
    float centreLength = 0;
    if (std::string(c.name) == "corner") {
      // The band's centre line turns right at the corner, 1 m inside it: 2 m shorter in all.
      centreLength = length - 2.0f;
    } else if (std::string(c.name) == "curve") {
      centreLength = length * (60.0f - 1.0f) / 60.0f;  // a right-hand curve about the origin
    } else {
      centreLength = length;
    }
    EXPECT_NEAR(Area(tris), 4.0f * centreLength, 4.0f * centreLength * 0.01f);
  }
}

// Dashes paint dash/(dash+gap) of the line, carry the pattern on across a bend, and face up.
TEST(CityProps, DashesPaintTheirShareOfTheLine) {
  CityPalette pal;
  StaticBatch batch(500.0f);
  const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 45}, {45, 0, 45}};
  CityProps::AddDashes(batch, pal.laneMarking, line, 0.0f, 0.2f, 3.0f, 6.0f, 0.03f, engine::Color::White());
  const auto tris = TrianglesOf(batch, pal.laneMarking.get());
  for (const Triangle& t : tris) EXPECT_GT(t.Normal().y, 0.0f);
  // 90 m of line: ten 9 m periods, 30 m painted, 0.2 m wide.
  EXPECT_NEAR(Area(tris), 30.0f * 0.2f, 0.05f);
}

// A sign's letters stand on the face the sign turns to the road, within the board, and read from
// left to right as a driver sees them: the upright of an "L" is on the reader's left.
TEST(CityProps, SignLettersFaceTheWayTheSignFacesAndReadLeftToRight) {
  for (float heading : {0.0f, 90.0f, 225.0f}) {
    SCOPED_TRACE(heading);
    CityPalette pal;
    StaticBatch batch(500.0f);
    const Vec3 at{10, 0, -4};
    CityProps::AddSign(batch, pal, at, heading, 4.0f, 1.2f, 1.5f, engine::Color::Rgb(30, 110, 60), {"L"});
    const auto tris = TrianglesOf(batch, pal.laneMarking.get());
    ASSERT_FALSE(tris.empty());
    const engine::Quat turn = engine::Quat::AngleAxis(heading, Vec3::Up());
    const Vec3 facing = turn.Rotate(Vec3::Forward());
    // The reader stands in front, looking back at the face: their right is the sign's left.
    const Vec3 readersRight = turn.Rotate(Vec3::Right()) * -1.0f;
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (const Triangle& t : tris) {
      EXPECT_GT(Vec3::Dot(t.Normal().Normalized(), facing), 0.99f);
      for (const Vec3& p : {t.a, t.b, t.c}) {
        left = std::min(left, Vec3::Dot(p - at, readersRight));
        right = std::max(right, Vec3::Dot(p - at, readersRight));
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
    }
    // On the board (4 m wide, 1.5 to 2.7 m up).
    EXPECT_GT(left, -2.0f);
    EXPECT_LT(right, 2.0f);
    EXPECT_GT(low, 1.5f);
    EXPECT_LT(high, 2.7f);
    // Above the foot of the letter only the upright is lit: the left fifth of it.
    const float foot = low + (high - low) / 7.0f;
    for (const Triangle& t : tris) {
      for (const Vec3& p : {t.a, t.b, t.c}) {
        if (p.y > foot + 1e-3f) {
          EXPECT_LT(Vec3::Dot(p - at, readersRight), left + (right - left) * 0.2f + 1e-3f);
        }
      }
    }
  }
}
