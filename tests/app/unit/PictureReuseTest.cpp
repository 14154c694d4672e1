/*
 * Feeds a made-up drive, frame by frame, to the code that decides whether a frame may show the
 * last one's picture again. Each frame is built from its number alone, a test may then alter it,
 * and Step returns true for reuse. Step judges a frame against the one before, so frames must go
 * in order through the same object, and the first has nothing to reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/render/PictureReuse.h"

using app::FrameContinuity;
using app::PictureReuse;

namespace {

// Frame n of a drive: the chase camera 0.5 m further along a gentle bend each frame (faster than a
// bus at 100 km/h at 60 frames a second), at quality 1 into a 640 x 360 picture, the mirror shown.
struct Drive {
  // All four are spelled out because a default FrameContinuity is never reused, as the last test
  // checks.
  FrameContinuity continuity{.scene = 1, .paused = false, .suspended = false, .fresh = false};
  PictureReuse::View view;

  explicit Drive(int n) {
    const float heading = 2.0f * static_cast<float>(n);  // degrees
    const app::Vec3f eye{0.0f, 3.0f, -0.5f * static_cast<float>(n)};
    const app::Vec3f ahead{std::sin(heading * 3.14159265f / 180.0f), 0.0f,
                           -std::cos(heading * 3.14159265f / 180.0f)};
    // Position and view matrix are set separately, so a case below can change one and leave the
    // other.
    view.camera.position = eye;
    view.camera.view = app::Mat4::LookAt(eye, eye + ahead * 10.0f, {0, 1, 0});
    view.pictureWidth = 640;
    view.pictureHeight = 360;
    view.quality = 1;
    app::InsetView mirror;
    mirror.x = 470;
    mirror.y = 560;
    mirror.width = 340;
    mirror.height = 90;
    mirror.camera = view.camera;
    // The copied camera keeps its position and only turns to look back along the road.
    mirror.camera.view = app::Mat4::LookAt(eye, eye - ahead * 10.0f, {0, 1, 0});
    mirror.mirrored = true;
    view.inset = mirror;
  }
};

}  // namespace

// Each case changes frames of the drive from frame 3 on (the 4th); the expected column says, frame
// by frame, whether the frame may show the last one's picture (R) or draws its own (O).
TEST(PictureReuse, AFrameReusesTheLastPictureOnlyWhenNothingCutBetweenThem) {
  struct Case {
    const char* what;
    std::function<void(int frame, Drive&)> change;
    const char* expected;
  };
  // A lasting change costs one O, since the next frame already matches its predecessor. A pause
  // costs one more than its length: frames 3 and 4 are paused, and 5 draws its own because 4 was
  // paused.
  const Case cases[] = {
      {"an unbroken drive", [](int, Drive&) {}, "ORRRRRR"},
      {"a frame marked fresh (screenshot, frame not drawn before)",
       [](int n, Drive& d) { d.continuity.fresh = n == 3; }, "ORRORRR"},
      {"a new scene", [](int n, Drive& d) { d.continuity.scene = n >= 3 ? 2 : 1; }, "ORRORRR"},
      {"paused for two frames, then resumed", [](int n, Drive& d) { d.continuity.paused = n == 3 || n == 4; },
       "ORROOOR"},
      {"under a full-screen ad for one frame", [](int n, Drive& d) { d.continuity.suspended = n == 3; },
       "ORROORR"},
      {"quality changed", [](int n, Drive& d) { d.view.quality = n >= 3 ? 3 : 1; }, "ORRORRR"},
      {"window resized", [](int n, Drive& d) { d.view.pictureWidth = n >= 3 ? 800 : 640; }, "ORRORRR"},
      {"drawn straight into the window (no picture)",
       [](int n, Drive& d) {
         if (n >= 3) d.view.pictureWidth = d.view.pictureHeight = 0;
       },
       "ORROOOO"},
      {"mirror hidden, then shown again",
       [](int n, Drive& d) {
         // Hiding and showing are each a cut, but frame 4 reuses frame 3's picture because neither
         // has a mirror.
         if (n == 3 || n == 4) d.view.inset.reset();
       },
       "ORRORORR"},
      {"mirror moved", [](int n, Drive& d) { d.view.inset->y = n >= 3 ? 500 : 560; }, "ORRORRR"},
      {"camera jumped back to the road (rescue)",
       [](int n, Drive& d) {
         // Frame 3 lands 12 m aside, against the usual 0.5 m step. Later frames are shifted
         // equally, so they are 0.5 m apart again.
         if (n >= 3) d.view.camera.position.x += 12.0f;
       },
       "ORRORRR"},
      {"camera turned round in place (level start)",
       [](int n, Drive& d) {
         if (n >= 3) {
           // The eye stays on its path and only the direction jumps: from 6 degrees off -z to +x,
           // a turn of 84 degrees where the drive turns 2 a frame.
           const app::Vec3f eye = d.view.camera.position;
           d.view.camera.view = app::Mat4::LookAt(eye, eye + app::Vec3f{10, 0, 0}, {0, 1, 0});
         }
       },
       "ORRORRR"},
      {"field of view snapped", [](int n, Drive& d) { d.view.camera.fovYDeg = n >= 3 ? 90.0f : 60.0f; },
       "ORRORRR"},
  };
  for (const Case& c : cases) {
    // A new object for each case, so no picture carries over from the case before.
    PictureReuse reuse;
    std::string got;
    const std::string expected = c.expected;
    for (int n = 0; n < static_cast<int>(expected.size()); ++n) {
      Drive d(n);
      c.change(n, d);
      got += reuse.Step(d.continuity, d.view) ? 'R' : 'O';
    }
    EXPECT_EQ(got, expected) << c.what;
  }
}

TEST(PictureReuse, AFrameWithoutAPictureOfItsOwnMakesTheNextOneDrawItsOwn) {
  PictureReuse reuse;
  for (int n = 0; n < 3; ++n) {
    const Drive d(n);
    EXPECT_EQ(reuse.Step(d.continuity, d.view), n > 0) << n;
  }
  reuse.Forget();
  // These carry straight on from frame 2, so only Forget can account for the first being refused.
  const Drive fourth(3), fifth(4);
  EXPECT_FALSE(reuse.Step(fourth.continuity, fourth.view));
  EXPECT_TRUE(reuse.Step(fifth.continuity, fifth.view));
}

TEST(PictureReuse, TheDefaultFrameAlwaysDrawsItsOwnPicture) {
  PictureReuse reuse;
  for (int n = 0; n < 4; ++n) {
    const Drive d(n);
    // The views follow the same smooth drive, so the refusal comes from the default continuity
    // alone.
    EXPECT_FALSE(reuse.Step(FrameContinuity{}, d.view)) << n;
  }
}
