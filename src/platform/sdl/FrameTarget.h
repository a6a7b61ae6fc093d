#pragma once

#include "platform/sdl/Gl.h"
#include "platform/sdl/PngFile.h"

// The off-screen picture a frame is drawn into: colour and depth, multisampled where the
// driver draws in hardware and then resolved into a plain buffer. The plain picture is
// copied to the window and kept after it, so the last frame can be read back for a
// screenshot at any time. Without multisampling the drawn buffer is that picture itself:
// a second copy would cost a software driver a full-screen pass every frame.
class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // (Re)creates the buffers when the size changes; multisampling is dropped when the
    // driver refuses it.
    void Resize(int width, int height, int samples);
    void BindForDrawing() const;
    // Resolves the samples and copies the picture to the window's framebuffer.
    void Present() const;
    // The last finished frame, rows from the top.
    RgbaImage Read() const;
    int width() const { return _width; }
    int height() const { return _height; }

private:
    bool Build(int samples);
    void Release();
    // The buffer that holds the finished picture.
    GLuint PictureBuffer() const { return _resolvedBuffer ? _resolvedBuffer : _drawBuffer; }

    int _width = 0;
    int _height = 0;
    GLuint _drawBuffer = 0;
    GLuint _drawColor = 0;
    GLuint _drawDepth = 0;
    GLuint _resolvedBuffer = 0;
    GLuint _resolvedColor = 0;
};
