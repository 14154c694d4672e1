#pragma once

// The one place the app pulls in OpenGL. On a phone the OpenGL ES 3.0 header; so too with
// BUSROUTE_GLES_HEADERS, which lets a desktop build check that the renderer calls nothing beyond
// ES 3.0. Otherwise core 3.3 entry points come straight from the system GL library
// (GL_GLEXT_PROTOTYPES is set by the build).
#if defined(__ANDROID__) || defined(BUSROUTE_GLES_HEADERS)
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif
