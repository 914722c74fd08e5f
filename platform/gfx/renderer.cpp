/*
 * Draws worlds without a window, in an OpenGL 3.3 core context on a surfaceless EGL display.
 * createHeadlessPresenter opens the context and sets up the GL objects before handing the
 * presenter out. Each draw then paints into an off-screen target, from which readFrame copies the
 * pixels, so a draw has to come first. The two functions at the end find the concrete presenter
 * behind the interface to report its counts.
 */
#include "platform/gfx/renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/gfx/target.h"
#include "platform/gfx/window.h"

namespace platform::gfx {

namespace {

class GlPresenter final : public Presenter {
 public:
    // Also runs after a failed open, hence the checks. The GL objects go first, with their context
    // current, because the members themselves are destroyed only after the context is gone.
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
            // Cleared so that the destructor does not terminate a display that was not
            // initialised.
            display_ = EGL_NO_DISPLAY;
            return fail(why, "no off-screen EGL display");
        }
        // Has to precede eglCreateContext, which otherwise makes an OpenGL ES context.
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
        // Another context may have become current on this thread since the last call. The target
        // is bound next because the painter draws into whatever framebuffer is bound.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        target_.bind(width, height);
        painter_.paint(world, width, height);
        glFinish();
        drawn_ = true;
        return true;
    }

    // Makes no context current itself, so it relies on the one draw left current on this thread.
    bool readFrame(RgbImage& out, std::string* why) override {
        if (!drawn_) return fail(why, "nothing has been drawn yet");
        target_.read(out);
        painter_.countErrors();
        return true;
    }

    unsigned errors() const { return painter_.errors(); }
    unsigned particles() const { return painter_.particlesDrawn(); }

 private:
    // Returns false so that callers can set the reason and leave in one statement; why may be
    // null.
    static bool fail(std::string* why, const char* s) {
        if (why) *why = s;
        return false;
    }
    bool initGl(std::string* why) {
        if (!painter_.init(why)) return false;
        target_.init();
        painter_.countErrors();
        return painter_.errors() == 0 || fail(why, "GL errors while setting up");
    }

    void releaseGl() {
        target_.release();
        painter_.release();
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    FrameTarget target_;
    bool drawn_ = false;
    Painter painter_;
};

}  // namespace

std::unique_ptr<Presenter> createHeadlessPresenter(std::string* why) {
    auto p = std::make_unique<GlPresenter>();
    // On failure p's destructor frees whatever open had already made.
    if (!p->open(why)) return nullptr;
    return p;
}

unsigned glErrorsOf(Presenter& p) {
    if (auto* g = dynamic_cast<GlPresenter*>(&p)) return g->errors();
    if (auto* w = dynamic_cast<Window*>(&p)) return w->errors();
    return 0;
}

// Other presenters, a Window included, report 0 here.
unsigned particlesDrawnBy(Presenter& p) {
    if (auto* g = dynamic_cast<GlPresenter*>(&p)) return g->particles();
    return 0;
}

}  // namespace platform::gfx
