#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/Gl.h"

// One linked shader program. Sources are written without a version line: the program adds
// the one of the running context, so the same text serves desktop GL and GLES.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the driver's message in `error`.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};
