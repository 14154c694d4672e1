#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/render/FontAtlas.h"
#include "engine/core/DebugLog.h"

using app::FontAtlas;

namespace {
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TEST(FontAtlas, MeasuresAndLaysOutTextAtTheAskedSize) {
  FontAtlas font;
  ASSERT_TRUE(font.Load(kFont, 48.0f));
  EXPECT_GT(font.MeasureWidth("WW", 24), font.MeasureWidth("ii", 24));
  EXPECT_FLOAT_EQ(font.MeasureWidth("ab", 24), font.MeasureWidth("a", 24) + font.MeasureWidth("b", 24));
  EXPECT_NEAR(font.MeasureWidth("Cash", 48), 2.0f * font.MeasureWidth("Cash", 24), 1e-3f);
  // Outside ASCII draws as '?', so widths match and nothing reads past the glyph table.
  EXPECT_FLOAT_EQ(font.MeasureWidth("\xC3\xA9", 24), font.MeasureWidth("??", 24));

  const auto quads = font.Layout("A B", 24);
  ASSERT_EQ(quads.size(), 2u);  // the space has no glyph
  EXPECT_LT(quads[0].x1, quads[1].x0);
  EXPECT_LT(quads[0].y0, 0.0f);  // capitals rise above the baseline
  EXPECT_GT(quads[0].u1, quads[0].u0);
  EXPECT_GT(quads[0].v1, quads[0].v0);
  // The atlas holds real coverage, not an empty bitmap, and is cut just below its glyphs: every glyph
  // maps inside it, the lowest reaching its last rows, and each glyph's texels are the coverage.
  int covered = 0;
  for (auto p : font.Pixels()) covered += p > 128 ? 1 : 0;
  EXPECT_GT(covered, 1000);
  ASSERT_LT(font.AtlasHeight(), font.AtlasWidth());
  ASSERT_EQ(font.Pixels().size(), static_cast<std::size_t>(font.AtlasWidth() * font.AtlasHeight()));
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  float lowest = 0.0f;
  for (const auto& q : font.Layout(printable, 48)) {
    EXPECT_GE(q.v0, 0.0f);
    EXPECT_LE(q.v1, 1.0f);
    lowest = std::max(lowest, q.v1);
  }
  EXPECT_GT(lowest, 1.0f - 64.0f / static_cast<float>(font.AtlasHeight()));
  const auto w = font.Layout("W", 48).front();
  int inside = 0;
  for (int y = static_cast<int>(w.v0 * font.AtlasHeight()); y < static_cast<int>(w.v1 * font.AtlasHeight());
       ++y) {
    for (int x = static_cast<int>(w.u0 * font.AtlasWidth()); x < static_cast<int>(w.u1 * font.AtlasWidth());
         ++x) {
      inside += font.Pixels()[static_cast<std::size_t>(y * font.AtlasWidth() + x)] > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 100) << "the W's quad must cover the W's texels";
  // Once the renderer has its copy the bytes go, and text is still measured and laid out the same.
  const float width = font.MeasureWidth("Cash", 24);
  font.ReleasePixels();
  EXPECT_TRUE(font.Pixels().empty());
  EXPECT_TRUE(font.Loaded());
  EXPECT_FLOAT_EQ(font.MeasureWidth("Cash", 24), width);
  EXPECT_EQ(font.Layout("A B", 24).size(), 2u);
}

TEST(FontAtlas, MissingOrBrokenFontLeavesAnEmptyAtlasAndSaysWhich) {
  engine::DebugLog::ClearCaptured();
  FontAtlas font;
  EXPECT_FALSE(font.Load("/nonexistent/Font.ttf"));
  EXPECT_TRUE(engine::DebugLog::Contains(
      "Font not found: /nonexistent/Font.ttf: cannot be read (No such file or directory)"));
  EXPECT_FALSE(font.Load("/etc/hostname"));
  EXPECT_TRUE(engine::DebugLog::Contains("Not a usable font file: /etc/hostname"));
  EXPECT_FALSE(font.Loaded());
  EXPECT_EQ(font.MeasureWidth("text", 24), 0.0f);
  EXPECT_TRUE(font.Layout("text", 24).empty());
}
