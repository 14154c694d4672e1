/*
 * Turns pairs of GLSL sources into linked GL programs and feeds them uniforms. Build asks the
 * context which dialect it speaks, passes both sources through ForContext, compiles and links
 * them, and stores the result in program_ only when everything succeeded. Use and the uniform
 * setters work on that program, so a successful Build comes first, then Use, then Set.
 */
#include "app/render/GlShader.h"

#include <cstring>
#include <vector>

#include "engine/core/DebugLog.h"

namespace app {

namespace {

// Returns 0 on failure, which GL never gives to a real shader, so Build can test for it. On
// success the caller owns the shader and must delete it.
GLuint Compile(const std::string& name, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so log.data() is a terminated string even when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    engine::DebugLog::Write("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                            " failed: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

constexpr const char* kDesktopVersion = "#version 330 core";

}  // namespace

std::string GlShader::ForContext(const std::string& source, bool es) {
  if (!es) return source;
  // Only leading blank space may come before a version line.
  const std::size_t start = source.find_first_not_of(" \t\r\n");
  // Blank space before the version line is dropped with it, because ES wants its own version line
  // first.
  if (start == std::string::npos || source.compare(start, std::strlen(kDesktopVersion), kDesktopVersion) != 0)
    return source;
  const std::size_t lineEnd = source.find('\n', start);
  // A source that ends without a newline after its version line leaves nothing to append.
  const std::string rest = lineEnd == std::string::npos ? std::string() : source.substr(lineEnd + 1);
  // A shader's own precision statements come later and override these defaults.
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2DShadow;\n" +
         rest;
}

bool GlShader::ContextIsEs() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
}

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const bool es = ContextIsEs();
  const std::string vertex = ForContext(vertexSource, es);
  const std::string fragment = ForContext(fragmentSource, es);
  // Both stages compile before either result is tested, so one run logs the errors of both.
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex.c_str());
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment.c_str());
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked here; GL frees it once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(1024, '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    engine::DebugLog::Write("Shader " + name + " failed to link: " + log.data());
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only now, so a failed rebuild leaves the previous one usable.
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void GlShader::Use() const {
  glUseProgram(program_);
}

GLint GlShader::Location(const char* name) const {
  return glGetUniformLocation(program_, name);
}

// The setters write to the program in use, while Location searches program_; the two agree only
// after Use.
void GlShader::Set(const char* name, float v) const {
  glUniform1f(Location(name), v);
}
void GlShader::Set(const char* name, int v) const {
  glUniform1i(Location(name), v);
}
void GlShader::Set(const char* name, float x, float y) const {
  glUniform2f(Location(name), x, y);
}
void GlShader::Set(const char* name, float x, float y, float z) const {
  glUniform3f(Location(name), x, y, z);
}
void GlShader::Set(const char* name, float x, float y, float z, float w) const {
  glUniform4f(Location(name), x, y, z, w);
}
void GlShader::Set(const char* name, const Mat4& m) const {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m.data());
}

}  // namespace app
