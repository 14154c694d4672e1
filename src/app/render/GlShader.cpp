#include "app/render/GlShader.h"

#include <vector>

#include "engine/core/DebugLog.h"

namespace app {

namespace {

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    engine::DebugLog::Write("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                            " failed: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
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
