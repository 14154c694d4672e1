#include <gtest/gtest.h>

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
  // The atlas holds real coverage, not an empty bitmap.
  int covered = 0;
  for (auto p : font.Pixels()) covered += p > 128 ? 1 : 0;
  EXPECT_GT(covered, 1000);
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
