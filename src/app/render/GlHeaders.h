#pragma once

// The one place the app pulls in OpenGL. Core 3.3 entry points come straight from the system GL
// library (GL_GLEXT_PROTOTYPES is set by the build).
#include <GL/gl.h>
#include <GL/glext.h>
