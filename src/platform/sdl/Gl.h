#pragma once

// The OpenGL entry points the renderer uses. Linux's libGL exports every core function, so
// no loader is needed. The renderer keeps to what OpenGL ES 3.0 also has (no geometry
// shaders, no polygon modes, no client arrays), so that it ports to phones unchanged.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
