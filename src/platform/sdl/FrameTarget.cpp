/*
 * Resize has to come first, since it builds the buffers; a frame is then BindForDrawing, the
 * drawing itself, and Present. With samples, Build adds a second single-sample framebuffer that
 * Present fills, so Read shows the last presented frame. Without them there is one framebuffer,
 * and Read sees whatever has been drawn into it so far. Each of these calls, and the destructor,
 * needs the GL context to be current.
 */
#include "platform/sdl/FrameTarget.h"

#include <algorithm>

#include "platform/Log.h"

namespace {
constexpr int kChannels = 4;
constexpr uint8_t kOpaque = 255;
} // namespace

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    if (_drawBuffer) glDeleteFramebuffers(1, &_drawBuffer);
    if (_resolvedBuffer) glDeleteFramebuffers(1, &_resolvedBuffer);
    if (_drawColor) glDeleteRenderbuffers(1, &_drawColor);
    if (_drawDepth) glDeleteRenderbuffers(1, &_drawDepth);
    if (_resolvedColor) glDeleteRenderbuffers(1, &_resolvedColor);
    // Zeroed names make a second Release do nothing. They also let PictureBuffer fall back to the
    // drawn buffer when Build(0) follows a multisampled attempt.
    _drawBuffer = _resolvedBuffer = _drawColor = _drawDepth = _resolvedColor = 0;
}

void FrameTarget::Resize(int width, int height, int samples) {
    // A framebuffer with a zero-sized attachment is incomplete, so each side is at least 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The sample count is not compared, so a new one takes effect with the next change of size.
    if (width == _width && height == _height && _drawBuffer) return;
    _width = width;
    _height = height;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &largest);
    // Asking for more than the driver's limit is a GL error: 8 wanted where 4 is the most gives 4.
    samples = std::min(samples, static_cast<int>(largest));
    if (!Build(samples) && samples > 0) {
        Log::Warning("Renderer: no ", samples, "x multisampling here; drawing without");
        Build(0);
    }
}

bool FrameTarget::Build(int samples) {
    Release();
    glGenRenderbuffers(1, &_drawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawColor);
    // Colour and depth must have the same sample count or the framebuffer is incomplete. A count
    // of 0 gives ordinary single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _width, _height);
    glGenRenderbuffers(1, &_drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, _width, _height);
    glGenFramebuffers(1, &_drawBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _drawDepth);
    // Checked now, while this framebuffer is bound; the resolved one takes over the binding below.
    const bool drawComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return drawComplete;
    }

    // The resolved side has no depth buffer, as Present copies colour only.
    glGenRenderbuffers(1, &_resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glGenFramebuffers(1, &_resolvedBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    const bool resolvedComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return drawComplete && resolvedComplete;
}

void FrameTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer);
    glViewport(0, 0, _width, _height);
}

void FrameTarget::Present() const {
    // glReadPixels cannot read a multisampled framebuffer, so Read depends on this copy. A
    // multisampled source also has to be blitted without scaling, hence the equal rectangles.
    if (_resolvedBuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedBuffer);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureBuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage FrameTarget::Read() const {
    RgbaImage image;
    // Before the first Resize there is no buffer, and the image goes back as it was constructed.
    if (!PictureBuffer()) return image;
    image.width = _width;
    image.height = _height;
    image.pixels.resize(static_cast<size_t>(_width) * _height * kChannels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureBuffer());
    // The pixel array has no padding between rows, so GL must add none.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; images count them from the top.
    const size_t stride = static_cast<size_t>(_width) * kChannels;
    // Each swap settles two rows, so half the height is enough: with 5 rows, 0 trades with 4 and 1
    // with 3, and row 2 stays.
    for (int row = 0; row < _height / 2; ++row) {
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(row * stride),
                         image.pixels.begin() + static_cast<ptrdiff_t>((row + 1) * stride),
                         image.pixels.begin() + static_cast<ptrdiff_t>((_height - 1 - row) * stride));
    }
    // A screenshot is an opaque picture, whatever blending left in the alpha channel.
    for (size_t alpha = kChannels - 1; alpha < image.pixels.size(); alpha += kChannels)
        image.pixels[alpha] = kOpaque;
    return image;
}
