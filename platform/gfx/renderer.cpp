#include "platform/gfx/renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

class GlPresenter final : public Presenter {
 public:
    ~GlPresenter() override {
        if (display_ != EGL_NO_DISPLAY) {
            if (context_ != EGL_NO_CONTEXT) {
                eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
                releaseGl();
                eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                eglDestroyContext(display_, context_);
            }
            eglTerminate(display_);
        }
    }

    bool open(std::string* why) {
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) return fail(why, "EGL has no platform displays");
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            display_ = EGL_NO_DISPLAY;
            return fail(why, "no off-screen EGL display");
        }
        if (!eglBindAPI(EGL_OPENGL_API)) return fail(why, "EGL has no desktop GL");
        const EGLint attrs[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
        if (context_ == EGL_NO_CONTEXT) return fail(why, "no OpenGL 3.3 context");
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return fail(why, "cannot use the GL context");
        return initGl(why);
    }

    bool draw(World& world, int width, int height, std::string* why) override {
        if (width <= 0 || height <= 0) return fail(why, "the screen is empty");
        if (width > 8192 || height > 8192) return fail(why, "the screen is larger than the renderer draws");
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        resizeTarget(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        painter_.paint(world, width, height);
        glFinish();
        drawn_ = true;
        return true;
    }

    bool readFrame(RgbImage& out, std::string* why) override {
        if (!drawn_) return fail(why, "nothing has been drawn yet");
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        out.width = w_, out.height = h_;
        std::vector<uint8_t> rows(size_t(w_) * h_ * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        painter_.countErrors();
        // GL's rows run bottom up; the picture's run top down.
        out.rgb.resize(rows.size());
        const size_t stride = size_t(w_) * 3;
        for (int y = 0; y < h_; ++y)
            std::copy_n(rows.data() + size_t(h_ - 1 - y) * stride, stride, out.rgb.data() + size_t(y) * stride);
        return true;
    }

    unsigned errors() const { return painter_.errors(); }

 private:
    static bool fail(std::string* why, const char* s) {
        if (why) *why = s;
        return false;
    }
    bool initGl(std::string* why) {
        if (!painter_.init(why)) return false;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
        painter_.countErrors();
        return painter_.errors() == 0 || fail(why, "GL errors while setting up");
    }

    void releaseGl() {
        glDeleteRenderbuffers(1, &colorRb_);
        glDeleteRenderbuffers(1, &depthRb_);
        glDeleteFramebuffers(1, &fbo_);
        painter_.release();
    }

    void resizeTarget(int w, int h) {
        if (w == w_ && h == h_) return;
        w_ = w, h_ = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int w_ = 0, h_ = 0;
    bool drawn_ = false;
    Painter painter_;
};

}  // namespace

std::unique_ptr<Presenter> createHeadlessPresenter(std::string* why) {
    auto p = std::make_unique<GlPresenter>();
    if (!p->open(why)) return nullptr;
    return p;
}

unsigned glErrorsOf(Presenter& p) {
    auto* g = dynamic_cast<GlPresenter*>(&p);
    return g ? g->errors() : 0;
}

}  // namespace platform::gfx
