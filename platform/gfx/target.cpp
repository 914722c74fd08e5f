/*
 * Keeps a framebuffer with colour and depth renderbuffers. init() only makes the names; bind()
 * gives them storage when the size changes, so it must come before drawing or read().
 */
#include "platform/gfx/target.h"

#include <algorithm>
#include <vector>

namespace platform::gfx {

void FrameTarget::init() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
}

void FrameTarget::release() {
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteFramebuffers(1, &fbo_);
    // Zeroing the size as well makes the first bind() after another init() allocate storage again.
    fbo_ = colorRb_ = depthRb_ = 0;
    w_ = h_ = 0;
}

void FrameTarget::bind(int w, int h) {
    if (w != w_ || h != h_) {
        w_ = w, h_ = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void FrameTarget::read(RgbImage& out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    out.width = w_, out.height = h_;
    std::vector<uint8_t> rows(size_t(w_) * h_ * 3);
    // GL pads rows to 4 bytes by default: a 5-pixel row of 15 bytes would take 16 and overrun the
    // tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom up; the picture's run top down.
    out.rgb.resize(rows.size());
    const size_t stride = size_t(w_) * 3;
    // With three rows, output row 0 comes from GL row 2.
    for (int y = 0; y < h_; ++y)
        std::copy_n(rows.data() + size_t(h_ - 1 - y) * stride, stride, out.rgb.data() + size_t(y) * stride);
}

}  // namespace platform::gfx
