#include <gtest/gtest.h>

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
