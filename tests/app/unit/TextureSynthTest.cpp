/*
 * Checks the generated textures through their raw bytes, four to a pixel: buffer sizes first, then
 * the colour at chosen pixels.
 */
#include <gtest/gtest.h>

#include "app/render/TextureSynth.h"

using app::TexturePixels;
using app::TextureSynth;

TEST(TextureSynth, PixelCountsMatchSizesAndThePaintCarriesTheBodyColour) {
  const TexturePixels paint = TextureSynth::BusPaint({1.0f, 0.0f, 0.0f, 1});
  for (const TexturePixels& t : {paint, TextureSynth::Road(), TextureSynth::Grass()}) {
    // Without this an empty texture would pass the size check, as 0 equals 0.
    ASSERT_GT(t.width, 0);
    EXPECT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
  }
  // Bottom row is plain body colour.
  const std::size_t bottom = static_cast<std::size_t>((paint.height - 1) * paint.width * 4);
  EXPECT_EQ(paint.rgba[bottom], 255);
  EXPECT_EQ(paint.rgba[bottom + 1], 0);
  EXPECT_EQ(paint.rgba[bottom + 2], 0);
  // The offset worked out for the red paint is used again here, so both paints need the same size.
  const TexturePixels blue = TextureSynth::BusPaint({0.0f, 0.0f, 1.0f, 1});
  EXPECT_EQ(blue.rgba[bottom + 2], 255);
}

TEST(TextureSynth, TheLiveryIsBodyColourAboveAndAccentColourAlongTheFoot) {
  const TexturePixels t = TextureSynth::BusLivery({0.0f, 0.0f, 1.0f, 1}, {1.0f, 1.0f, 0.0f, 1});
  ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
  // Rows lie one after another, so at(5, 2) points to byte (2 * width + 5) * 4, the pixel's red.
  const auto at = [&t](int x, int y) { return &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)]; };
  const std::uint8_t* top = at(5, 2);
  EXPECT_LT(top[0], 10);
  EXPECT_GT(top[2], 240);
  const std::uint8_t* foot = at(5, t.height - 3);
  EXPECT_GT(foot[0], 240);
  EXPECT_GT(foot[1], 240);
  EXPECT_LT(foot[2], 10);
}
