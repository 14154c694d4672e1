/*
 * ForContext takes shader source and a flag for an ES context. Without the flag the source passes
 * through; with it, a leading desktop version line gives way to the ES one and default precisions.
 * Source with no such leading line comes back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/render/GlShader.h"
#include "app/render/SceneShaders.h"

using app::GlShader;

TEST(GlShader, DesktopSourcesAreCompiledAsWritten) {
  const std::string source = std::string(app::shaders::kVersion) + app::shaders::kLitFragment;
  EXPECT_EQ(GlShader::ForContext(source, false), source);
}

TEST(GlShader, EsContextGetsTheEsVersionLineAndDefaultPrecisionsBeforeTheBody) {
  struct Case {
    const char* what;
    std::string source;
  };
  const std::string body = "#define SHADOWS 1\nuniform highp sampler2DShadow uMap;\nvoid main() {}\n";
  const Case cases[] = {
      {"version line first", "#version 330 core\n" + body},
      {"blank lines before it", "\n  \n#version 330 core\n" + body},
      {"carriage returns", "#version 330 core\r\n" + body},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string es = GlShader::ForContext(c.source, true);
    // rfind from position 0 can match only at the start, so this is a prefix test: GLSL ES 3.00
    // allows nothing before its version line, so leading blank lines must go too.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
    EXPECT_EQ(es.find("330"), std::string::npos) << es;
    // ES has no default precision for floats in fragment shaders nor for shadow samplers anywhere.
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
    // The body follows whole, after the defaults, so its own precision statements win.
    ASSERT_GE(es.size(), body.size());
    EXPECT_EQ(es.substr(es.size() - body.size()), body);
    EXPECT_LT(es.find("precision highp float;"), es.find("#define SHADOWS"));
  }
}

TEST(GlShader, SourcesWithoutTheDesktopVersionLineAreLeftAlone) {
  // In the last case the directive sits in a comment, so finding its text somewhere is not enough.
  for (const std::string& source : {std::string(), std::string("void main() {}\n"),
                                   std::string("#version 300 es\nvoid main() {}\n"),
                                   std::string("// #version 330 core\nvoid main() {}\n")}) {
    EXPECT_EQ(GlShader::ForContext(source, true), source);
  }
}
