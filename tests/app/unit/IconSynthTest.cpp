#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/render/IconSynth.h"

using app::IconSynth;
using app::TexturePixels;

namespace {

// Pixel at x, y in -1..1 (y up) of a kSize icon.
const std::uint8_t* At(const TexturePixels& t, float x, float y) {
  const int col = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(t.width));
  const int row = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(t.height));
  return &t.rgba[static_cast<std::size_t>((row * t.width + col) * 4)];
}
bool Ink(const std::uint8_t* p) {
  return p[3] == 255 && p[0] < 90 && p[1] < 90 && p[2] < 90;
}

}  // namespace

// The mouth is what tells the faces apart at HUD size: a smile curves down below the centre, a
// frown curves up towards it, and the face stands on a transparent ground.
TEST(IconSynth, FacesSmileOrFrownTheRightWayUpOnATransparentGround) {
  struct Case {
    IconSynth::Mood mood;
    bool smileBottom;  // ink where a smile's lowest point is
    bool frownTop;     // ink where a frown's highest point is (the open mouth of fear covers both)
  };
  for (const Case& c :
       {Case{IconSynth::Mood::kHappy, true, false}, Case{IconSynth::Mood::kAngry, false, true},
        Case{IconSynth::Mood::kFear, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mood));
    const TexturePixels face = IconSynth::Face(c.mood);
    ASSERT_EQ(face.width, IconSynth::kSize);
    ASSERT_EQ(face.rgba.size(), static_cast<std::size_t>(IconSynth::kSize * IconSynth::kSize * 4));
    EXPECT_EQ(At(face, -0.99f, 0.99f)[3], 0) << "corner";
    EXPECT_EQ(At(face, 0.0f, 0.6f)[3], 255) << "forehead";
    EXPECT_FALSE(Ink(At(face, 0.0f, 0.6f)));
    EXPECT_TRUE(Ink(At(face, -0.32f, 0.2f))) << "left eye";
    EXPECT_EQ(Ink(At(face, 0.0f, -0.53f)), c.smileBottom);
    EXPECT_EQ(Ink(At(face, 0.0f, -0.30f)), c.frownTop);
  }
}

namespace {

// The title bus's pixel at column i and height y (-1 bottom to 1 top).
const std::uint8_t* BusAt(const TexturePixels& t, int i, float y) {
  const int row =
      std::clamp(static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(t.height)), 0, t.height - 1);
  return &t.rgba[static_cast<std::size_t>((row * t.width + i) * 4)];
}
int ColourDistance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
bool Red(const std::uint8_t* p) {
  return p[0] > 180 && p[1] < 90 && p[2] < 90;
}
bool Yellow(const std::uint8_t* p) {
  return p[0] > 200 && p[1] > 150 && p[2] < 90;
}

}  // namespace

// A bus's side has its doors where the window band and the red stripe stop: a door's columns show
// the door from above the floor to the top of the windows, one upright piece (the doors were
// drawn over a window's lower half and across the stripe).
TEST(IconSynth, TheTitleBusHasItsDoorsBetweenTheWindowsAndTheStripeStopsAtThem) {
  const TexturePixels bus = IconSynth::TitleBus();
  ASSERT_EQ(bus.width, IconSynth::kTitleBusWidth);
  ASSERT_EQ(bus.rgba.size(), static_cast<std::size_t>(bus.width * bus.height * 4));
  constexpr float kStripe = -0.17f;  // the stripe's height, above the wheel arches
  // Left out: the rounded ends, the lamps and the windscreen.
  const int first = bus.width / 10, last = bus.width * 85 / 100;
  int doors = 0, doorColumns = 0, stripeColumns = 0, run = 0;
  for (int i = first; i < last; ++i) {
    const std::uint8_t* stripe = BusAt(bus, i, kStripe);
    ASSERT_EQ(stripe[3], 255) << "the body is solid at column " << i;
    const bool door = !Red(stripe) && !Yellow(stripe);
    stripeColumns += Red(stripe) ? 1 : 0;
    if (!door) {
      if (run >= 20) ++doors;
      run = 0;
      continue;
    }
    ++run;
    ++doorColumns;
    for (float y : {-0.35f, 0.0f, 0.2f, 0.35f, 0.5f}) {
      EXPECT_LT(ColourDistance(BusAt(bus, i, y), stripe), 12)
          << "column " << i << " of a door at height " << y << " shows something else over the door";
    }
  }
  if (run >= 20) ++doors;
  EXPECT_EQ(doors, 2) << "a front and a middle door";
  EXPECT_GT(stripeColumns, 3 * doorColumns) << "the stripe runs along the side";
}
