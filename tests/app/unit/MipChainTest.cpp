#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/render/MipChain.h"

using app::MipChain;

namespace {

// A width x height image whose texel (x, y) holds {r(x, y), g, b, a} from the function.
template <typename F>
std::vector<std::uint8_t> Image(int width, int height, F texel) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto t = texel(x, y);
      out.insert(out.end(), t.begin(), t.end());
    }
  }
  return out;
}

}  // namespace

TEST(MipChain, EachTexelIsTheMeanOfTheTwoByTwoItCoversAlphaIncluded) {
  // Columns 0/1 and 2/3 differ in red, rows 0/1 in green; alpha is a tint mask and averages too.
  const auto src = Image(4, 2, [](int x, int y) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 201), 7,
                                     static_cast<std::uint8_t>(x == 0 ? 255 : 0)};
  });
  int w = 0, h = 0;
  const auto out = MipChain::Halve(4, 2, src, w, h);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 1);
  ASSERT_EQ(out.size(), 8u);
  // Left texel: red (0 + 60) / 2 = 30, green (0 + 201) / 2 = 100.5 rounds to 101, alpha (255 + 0) / 2.
  EXPECT_EQ(out[0], 30);
  EXPECT_EQ(out[1], 101);
  EXPECT_EQ(out[2], 7);
  EXPECT_EQ(out[3], 128);
  // Right texel: red (120 + 180) / 2, alpha 0.
  EXPECT_EQ(out[4], 150);
  EXPECT_EQ(out[7], 0);
}

TEST(MipChain, SidesHalveRoundingDownToOneAndAChainEndsAtOneTexel) {
  struct Case {
    int width, height, nextWidth, nextHeight;
  };
  for (const Case c : {Case{512, 200, 256, 100}, Case{25, 3, 12, 1}, Case{1, 64, 1, 32}, Case{2, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<std::uint8_t> src(static_cast<std::size_t>(c.width * c.height * 4), 90);
    int w = 0, h = 0;
    const auto out = MipChain::Halve(c.width, c.height, src, w, h);
    EXPECT_EQ(w, c.nextWidth);
    EXPECT_EQ(h, c.nextHeight);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(w * h * 4));
    // A flat image stays flat at every size, odd sides included: no texel is lost or counted twice.
    for (std::uint8_t v : out) ASSERT_EQ(v, 90);
  }
  // 512 x 200 down to 1 x 1 takes nine halvings, as GL's level count floor(log2(512)) + 1 = 10 says.
  int w = 512, h = 200, levels = 1;
  std::vector<std::uint8_t> level(static_cast<std::size_t>(w * h * 4), 1);
  while (w > 1 || h > 1) {
    int nw = 0, nh = 0;
    level = MipChain::Halve(w, h, level, nw, nh);
    w = nw;
    h = nh;
    ++levels;
  }
  EXPECT_EQ(levels, 10);
}

TEST(MipChain, AnOddSideSpreadsItsLastColumnOverTheBoxes) {
  // 3 x 1 to 1 x 1: the one texel covers all three source texels, not only the first two.
  const auto src = Image(3, 1, [](int x, int) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(x == 2 ? 240 : 0), 0, 0, 255};
  });
  int w = 0, h = 0;
  const auto out = MipChain::Halve(3, 1, src, w, h);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], 80);
}

TEST(MipChain, AMismatchedOrEmptyImageGivesNothing) {
  int w = 7, h = 7;
  EXPECT_TRUE(MipChain::Halve(4, 4, std::vector<std::uint8_t>(10, 0), w, h).empty());
  EXPECT_EQ(w, 0);
  EXPECT_TRUE(MipChain::Halve(0, 4, {}, w, h).empty());
  EXPECT_EQ(h, 0);
}
