#include "engine/physics/ShapeOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using engine::bullet::Overlap;
using engine::bullet::ShapesOverlap;

namespace {

// Bullet's own narrow phase, as the world runs it for a pair: the contact algorithm for the two
// shapes, and whether any contact point it finds has a negative distance.
class BulletNarrowPhase {
 public:
  bool Overlaps(btCollisionShape& a, const btTransform& ta, btCollisionShape& b, const btTransform& tb) {
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(ta);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(tb);
    btCollisionObjectWrapper wa(nullptr, &a, &oa, ta, -1, -1);
    btCollisionObjectWrapper wb(nullptr, &b, &ob, tb, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher_.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, btDispatcherInfo(), &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    bool overlap = false;
    for (int m = 0; m < manifolds.size(); ++m)
      for (int p = 0; p < manifolds[m]->getNumContacts(); ++p)
        overlap = overlap || manifolds[m]->getContactPoint(p).getDistance() < 0.0f;
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    return overlap;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
};

// A shape as the physics world makes it: a box with its margin inside its half extents, or a ball.
std::unique_ptr<btConvexInternalShape> MakeShape(bool box, const btVector3& half) {
  if (!box) return std::make_unique<btSphereShape>(half.x());
  auto shape = std::make_unique<btBoxShape>(half);
  shape->setMargin(std::min(0.04f, static_cast<float>(half.minAxis()) * 0.5f));
  return shape;
}

}  // namespace

// Against Bullet's narrow phase on thousands of random poses of boxes and balls (turned every way,
// long and flat ones, near each other so that about half overlap). Poses within a millimetre of
// touching, where a hair decides, are left out: Bullet's answer flips between the shapes grown and
// shrunk by a millimetre there.
TEST(ShapeOverlap, AgreesWithBulletsNarrowPhaseForBoxesAndBalls) {
  BulletNarrowPhase bullet;
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> size(0.1f, 3.0f), place(-3.5f, 3.5f), angle(-3.14159f, 3.14159f);
  auto pose = [&] {
    btQuaternion turn(btVector3(place(random), place(random), place(random)).normalized(), angle(random));
    return btTransform(turn, btVector3(place(random), place(random), place(random)) * 0.6f);
  };
  const struct { bool boxA, boxB; } kinds[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(testing::Message() << "box a " << kind.boxA << ", box b " << kind.boxB);
    int overlapping = 0, apart = 0;
    for (int n = 0; n < 3000; ++n) {
      const btVector3 ha(size(random), size(random), size(random)),
          hb(size(random), size(random), size(random));
      const btTransform ta = pose(), tb = pose();
      auto a = MakeShape(kind.boxA, ha), b = MakeShape(kind.boxB, hb);
      const bool expected = bullet.Overlaps(*a, ta, *b, tb);
      auto grownA = MakeShape(kind.boxA, ha + btVector3(1e-3f, 1e-3f, 1e-3f));
      auto grownB = MakeShape(kind.boxB, hb + btVector3(1e-3f, 1e-3f, 1e-3f));
      auto shrunkA = MakeShape(kind.boxA, ha - btVector3(1e-3f, 1e-3f, 1e-3f));
      auto shrunkB = MakeShape(kind.boxB, hb - btVector3(1e-3f, 1e-3f, 1e-3f));
      if (bullet.Overlaps(*grownA, ta, *grownB, tb) != bullet.Overlaps(*shrunkA, ta, *shrunkB, tb)) continue;
      const Overlap got = ShapesOverlap(*a, ta, *b, tb);
      ASSERT_NE(got, Overlap::kUnsupported);
      ASSERT_EQ(got == Overlap::kOverlapping, expected) << "case " << n;
      (expected ? overlapping : apart) += 1;
    }
    EXPECT_GT(overlapping, 600);
    EXPECT_GT(apart, 600);
  }
}

// Exact cases: faces that only touch are apart, a thin slice of overlap counts, a ball just off a
// box's rounded corner is apart although inside its bounds, and shapes Bullet must settle are
// handed back.
TEST(ShapeOverlap, TouchingIsApartAndOtherShapesAreLeftToBullet) {
  btBoxShape unit(btVector3(1, 1, 1));
  btSphereShape ball(1.0f);
  const btTransform at0 = btTransform::getIdentity();
  auto at = [](float x, float y, float z) {
    return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z));
  };
  EXPECT_EQ(ShapesOverlap(unit, at0, unit, at(2.0f, 0, 0)), Overlap::kApart);
  EXPECT_EQ(ShapesOverlap(unit, at0, unit, at(1.99f, 0, 0)), Overlap::kOverlapping);
  // A box turned 45 degrees about y: its edge reaches sqrt(2) from its centre.
  const btTransform turned(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4), btVector3(2.40f, 0, 0));
  EXPECT_EQ(ShapesOverlap(unit, at0, unit, turned), Overlap::kOverlapping);
  EXPECT_EQ(ShapesOverlap(unit, at0, unit, btTransform(turned.getRotation(), btVector3(2.43f, 0, 0))),
            Overlap::kApart);
  // A unit ball on the diagonal towards the corner (1, 1, 1): the corner is rounded by the box's
  // margin (0.04), as Bullet has it, so from 0.99 short of the sharp corner the ball misses it and
  // from 0.96 it reaches in.
  const float off = 1.0f / std::sqrt(3.0f);
  EXPECT_EQ(ShapesOverlap(unit, at0, ball, at(1 + 0.99f * off, 1 + 0.99f * off, 1 + 0.99f * off)),
            Overlap::kApart);
  EXPECT_EQ(ShapesOverlap(unit, at0, ball, at(1 + 0.96f * off, 1 + 0.96f * off, 1 + 0.96f * off)),
            Overlap::kOverlapping);
  EXPECT_EQ(ShapesOverlap(ball, at(0, 1.9f, 0), unit, at0), Overlap::kOverlapping);
  EXPECT_EQ(ShapesOverlap(ball, at0, ball, at(0, 0, 2.0f)), Overlap::kApart);
  btCylinderShape cylinder(btVector3(1, 1, 1));
  EXPECT_EQ(ShapesOverlap(cylinder, at0, unit, at0), Overlap::kUnsupported);
  EXPECT_EQ(ShapesOverlap(unit, at0, cylinder, at0), Overlap::kUnsupported);
}

// A box standing flush on a turned tile (the bus's sensor over the ground as it stands still)
// touches it, in every place and turn, however the poses round; sunk by a millimetre it overlaps.
TEST(ShapeOverlap, AColliderRestingFlushOnAnotherIsApartWhereverItStands) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-300.0f, 300.0f), turn(-3.14159f, 3.14159f), size(0.2f, 3.0f);
  btBoxShape tile(btVector3(60, 0.5f, 60));
  int sunkOverlapping = 0;
  for (int n = 0; n < 200; ++n) {
    const btQuaternion heading(btVector3(0, 1, 0), turn(random));
    const btTransform ground(heading, btVector3(place(random), 0.37f, place(random)));
    btBoxShape box(btVector3(size(random), size(random), size(random)));
    const float lift = 0.5f + box.getHalfExtentsWithMargin().y();
    const btQuaternion spin(btVector3(0, 1, 0), turn(random));
    // Placed in the tile's frame, a few metres from its centre, then carried into the world.
    const btVector3 onTile(place(random) / 10.0f, lift, place(random) / 10.0f);
    const btTransform resting = ground * btTransform(spin, onTile);
    const btTransform sunk = ground * btTransform(spin, onTile - btVector3(0, 1e-3f, 0));
    ASSERT_EQ(ShapesOverlap(box, resting, tile, ground), Overlap::kApart) << "place " << n;
    ASSERT_EQ(ShapesOverlap(tile, ground, box, resting), Overlap::kApart) << "place " << n;
    sunkOverlapping += ShapesOverlap(box, sunk, tile, ground) == Overlap::kOverlapping;
  }
  EXPECT_EQ(sunkOverlapping, 200);
}
