#pragma once

// The OpenGL entry points the renderer uses. Linux's libGL exports every core function, so
// no loader is needed. The renderer keeps to what OpenGL ES 3.0 also has (no geometry
// shaders, no polygon modes, no client arrays), so that it ports to phones unchanged.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

// A vertex input of `size` floats read from the bound array buffer, `stride` bytes apart from
// byte `offset`; per instance instead of per vertex when asked.
inline void SetFloatAttribute(GLuint location, GLint size, GLsizei stride, size_t offset, bool perInstance) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}
