#include <gtest/gtest.h>

#include "app/render/TextureSynth.h"

using app::TexturePixels;
using app::TextureSynth;

TEST(TextureSynth, PixelCountsMatchSizesAndThePaintCarriesTheBodyColour) {
  const TexturePixels paint = TextureSynth::BusPaint({1.0f, 0.0f, 0.0f, 1});
  for (const TexturePixels& t : {paint, TextureSynth::Road(), TextureSynth::Grass()}) {
    ASSERT_GT(t.width, 0);
    EXPECT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
  }
  // Bottom row is plain body colour.
  const std::size_t bottom = static_cast<std::size_t>((paint.height - 1) * paint.width * 4);
  EXPECT_EQ(paint.rgba[bottom], 255);
  EXPECT_EQ(paint.rgba[bottom + 1], 0);
  EXPECT_EQ(paint.rgba[bottom + 2], 0);
  const TexturePixels blue = TextureSynth::BusPaint({0.0f, 0.0f, 1.0f, 1});
  EXPECT_EQ(blue.rgba[bottom + 2], 255);
}
