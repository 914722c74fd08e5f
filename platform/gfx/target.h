#pragma once

// An off-screen colour and depth target the painter draws into, kept until the next frame so the
// frame drawn last can be read back whenever it is asked for. The context it was made in must be
// current whenever it is used. Only files in this folder include it.

#include "platform/gfx/painter.h"

namespace platform::gfx {

class FrameTarget {
 public:
    void init();
    void release();
    // Sizes the target (keeping it when the size is unchanged) and binds it for drawing.
    void bind(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    GLuint framebuffer() const { return fbo_; }
    // The target's pixels, rows from the top down.
    void read(RgbImage& out);

 private:
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace platform::gfx
