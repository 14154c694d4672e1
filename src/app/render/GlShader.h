#pragma once

#include <string>

#include "app/render/GlHeaders.h"
#include "app/render/Mat4.h"

namespace app {

/// A linked vertex + fragment program. Sources are GLSL "330 core" restricted to what OpenGL ES
/// 3.0 also runs; on an ES context Build swaps the version line (see ForContext), so every shader
/// of the renderer stays one source for the desktop and for phones.
class GlShader {
 public:
  /// The source as the current context's compiler wants it: unchanged for desktop GL; for OpenGL
  /// ES the leading "#version 330 core" becomes "#version 300 es" followed by default precisions
  /// (highp float and int, highp shadow samplers, which ES leaves without a default). Sources
  /// without that version line are returned as they are.
  static std::string ForContext(const std::string& source, bool es);
  /// True when the current context is OpenGL ES (its version string starts "OpenGL ES").
  static bool ContextIsEs();

  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  /// Compiles and links (sources passed through ForContext); on failure logs the compiler output with the given name and returns false.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const;
  GLuint Id() const { return program_; }

  /// Uniform setters by name; unknown names are ignored (GL reports location -1).
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z) const;
  void Set(const char* name, float x, float y, float z, float w) const;
  void Set(const char* name, const Mat4& m) const;

 private:
  GLint Location(const char* name) const;
  GLuint program_ = 0;
};

}  // namespace app
