/*
 * Checks the geometry that MeshKit appends to a Mesh, and the identity and lifetime of the Mesh
 * itself. A kit is bound to one mesh, and the placement set on it applies to the solids and parts
 * added afterwards, so Place comes before the shape it is meant for. The solids are judged by a
 * shared helper that looks at winding and normals instead of comparing vertex lists, which lets
 * one check serve boxes, tubes, ellipsoids and prisms in several rotations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"

using engine::Color;
using engine::Mesh;
using engine::MeshKit;
using engine::Quat;
using engine::Vec3;

namespace {

// Every triangle of a convex solid around centre faces away from it, and its corners' normals agree.
void ExpectFacesOut(const Mesh& m, const Vec3& centre, const std::string& what) {
  // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on to its
  // next solid. The text in what tells the failures apart.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  int inward = 0, badNormals = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3& a = m.vertices.at(m.indices[t]).position;
    const Vec3& b = m.vertices.at(m.indices[t + 1]).position;
    const Vec3& c = m.vertices.at(m.indices[t + 2]).position;
    // The winding decides the direction of n: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and
    // swapping the last two turns it round.
    const Vec3 n = Vec3::Cross(b - a, c - a);
    if (n.LengthSquared() < 1e-12f) continue;  // the degenerate triangles at a pole
    const Vec3 mid = (a + b + c) / 3.0f;
    // Outward is measured from centre, which therefore has to lie inside the solid. A zero counts
    // as inward too, as for a face whose plane passes through centre.
    if (Vec3::Dot(n, mid - centre) <= 0.0f) ++inward;
    for (std::size_t k = 0; k < 3; ++k) {
      // Smooth shading may tilt a corner's normal away from the face normal, so it only has to
      // stay within 90 degrees of it.
      if (Vec3::Dot(m.vertices[m.indices[t + k]].normal, n) <= 0.0f) ++badNormals;
    }
  }
  EXPECT_EQ(inward, 0) << what;
  EXPECT_EQ(badNormals, 0) << what;
}

}  // namespace

TEST(MeshKit, EverySolidFacesOutwardsInAnyPlacement) {
  const Vec3 at{3, 1, -2};
  const struct {
    const char* name;
    std::function<void(MeshKit&)> add;
    // Any inner point will do, not just the exact middle. Tubes start at their base point and grow
    // along their axis, so the wheel of length 0.3 has its centre at x = 0.15.
    Vec3 centre;  // in the solid's own space
  } solids[] = {
      {"box", [](MeshKit& k) { k.Box({0, 0, 0}, {2, 1, 4}, Color::White()); }, {0, 0, 0}},
      {"cylinder", [](MeshKit& k) { k.Tube({0, 0, 0}, 0.5f, 0.5f, 2, Color::White()); }, {0, 1, 0}},
      {"cone", [](MeshKit& k) { k.Tube({0, 0, 0}, 1, 0, 2, Color::White(), 6); }, {0, 0.5f, 0}},
      {"wheel along x", [](MeshKit& k) { k.Tube({0, 0, 0}, 0.5f, 0.5f, 0.3f, Color::White(), 12, MeshKit::Axis::kX); },
       {0.15f, 0, 0}},
      {"pipe along z", [](MeshKit& k) { k.Tube({0, 0, 0}, 0.2f, 0.2f, 3, Color::White(), 6, MeshKit::Axis::kZ); },
       {0, 0, 1.5f}},
      {"ellipsoid", [](MeshKit& k) { k.Ellipsoid({0, 0, 0}, {2, 1, 0.5f}, Color::White(), 7, 4); }, {0, 0, 0}},
      {"rounded prism",
       [](MeshKit& k) { k.Prism(MeshKit::RoundedRect(2.5f, 3, 0.4f, 3), -6, 6, Color::White()); },
       {0, 0, 0}},
  };
  for (const auto& s : solids) {
    for (float turn : {0.0f, 90.0f, 215.0f}) {
      Mesh m;
      MeshKit kit(m);
      const Quat q = Quat::AngleAxis(turn, Vec3{0.3f, 1, 0.2f}.Normalized());
      kit.Place(at, q);
      s.add(kit);
      // The reference point goes through the same rotation and then the same offset as the solid;
      // otherwise it could end up outside the placed shape.
      ExpectFacesOut(m, at + q.Rotate(s.centre), std::string(s.name) + " turned " + std::to_string(turn));
    }
  }
}

TEST(MeshKit, PlacementScaleTintAndBoundsCarryThrough) {
  Mesh part;
  MeshKit(part).Box({0, 0.5f, 0}, {1, 1, 1}, Color::Rgb(255, 0, 0), 0, MeshKit::kSides | MeshKit::kTop);
  EXPECT_EQ(part.TriangleCount(), 10u);  // five faces, no bottom

  Mesh whole;
  MeshKit kit(whole);
  kit.Place({10, 0, 0}, Quat::AngleAxis(90, Vec3::Up()));
  kit.Append(part, Color{1, 1, 1, 0.5f});
  kit.Place({0, 0, 0});
  kit.Append(part);
  ASSERT_EQ(whole.vertices.size(), 2 * part.vertices.size());
  // The first copy takes on the tint's alpha of 0.5, while the second, appended without a tint,
  // keeps 1.
  EXPECT_FLOAT_EQ(whole.vertices[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(whole.vertices[part.vertices.size()].color.a, 1.0f);
  // The second copy's indices are shifted by the vertex count of the first; unshifted they would
  // draw the first copy again.
  EXPECT_EQ(whole.indices.back(), part.indices.back() + part.vertices.size());
  Vec3 lo, hi;
  // The part spans -0.5 to 0.5 in x and 0 to 1 in y, and a quarter turn keeps its square
  // footprint. The copy at x = 10 thus sets the upper bound of 10.5 and the one at the origin the
  // lower bound of -0.5.
  whole.Bounds(lo, hi);
  EXPECT_NEAR(lo.x, -0.5f, 1e-5f);
  EXPECT_NEAR(hi.x, 10.5f, 1e-5f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-5f);

  // Stretching a placement keeps normals at right angles to the stretched faces.
  Mesh stretched;
  MeshKit s(stretched);
  s.Place({{0, 0, 0}, Quat::Identity(), {4, 1, 1}});
  s.Ellipsoid({0, 0, 0}, {1, 1, 1}, Color::White(), 8, 4);
  ExpectFacesOut(stretched, {0, 0, 0}, "stretched ellipsoid");
}

TEST(MeshKit, FacadeTexturesRepeatByTheMetreAndReadFromOutside) {
  Mesh m;
  MeshKit(m).Box({0, 4.5f, 0}, {12, 9, 6}, Color::White(), 3.0f, MeshKit::kFront);
  // One face has four corners, so the maxima below belong to the front wall alone.
  ASSERT_EQ(m.vertices.size(), 4u);
  float maxU = 0, maxV = 0;
  for (const auto& v : m.vertices) {
    maxU = std::max(maxU, v.u);
    maxV = std::max(maxV, v.v);
  }
  EXPECT_FLOAT_EQ(maxU, 4.0f);  // 12 m wide, a window every 3 m
  EXPECT_FLOAT_EQ(maxV, 3.0f);  // 9 m high
  // The top of the wall shows the top row of the texture (v = 0).
  for (const auto& v : m.vertices) EXPECT_EQ(v.v == 0.0f, v.position.y > 4.5f);
  // Seen from the front (+z) the viewer's right is -x: u grows toward it.
  for (const auto& v : m.vertices) EXPECT_EQ(v.u > 0.0f, v.position.x < 0.0f);
}

TEST(Mesh, CopiesAreNewMeshesAndTouchingChangesTheRevision) {
  Mesh a;
  MeshKit(a).Box({0, 0, 0}, {1, 1, 1}, Color::White());
  Mesh b = a;
  EXPECT_NE(a.Id(), b.Id());
  EXPECT_EQ(b.vertices.size(), a.vertices.size());
  const auto r = a.Revision();
  a.Touch();
  EXPECT_NE(a.Revision(), r);
}

TEST(Mesh, AReleasedMeshFreesItsDataKeepsItsIdAndItsLifeEndsWithIt) {
  // A weak pointer declared outside the block can watch the mesh's life end without prolonging it.
  std::weak_ptr<const void> life;
  std::uint64_t id = 0;
  {
    Mesh a;
    MeshKit(a).Box({0, 0, 0}, {1, 1, 1}, Color::White());
    a.releasable = true;
    // Copied before the release, so it has data of its own that must survive a.ReleaseData().
    const Mesh copy = a;  // a copy is made to be changed: never releasable
    EXPECT_FALSE(copy.releasable);
    id = a.Id();
    const auto revision = a.Revision();
    life = a.Life();
    a.ReleaseData();
    EXPECT_TRUE(a.vertices.empty());
    EXPECT_TRUE(a.indices.empty());
    EXPECT_EQ(a.vertices.capacity(), 0u);  // the memory itself is given back
    EXPECT_EQ(a.Id(), id);
    EXPECT_EQ(a.Revision(), revision);
    EXPECT_FALSE(life.expired());
    EXPECT_FALSE(copy.vertices.empty());
    EXPECT_FALSE(copy.Life().expired());
  }
  EXPECT_TRUE(life.expired());
}
