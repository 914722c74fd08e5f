/*
 * Opens an SDL window with a GL context, draws the world through it and turns SDL's events into
 * the game's own. draw() paints into an off-screen target and blits that to the back buffer, which
 * shows only after swap(); readFrame() reads the target, so it works before or after the swap.
 * Drawing and reading make the context current first, because the GL objects belong to it. open()
 * builds the window in stages, and the destructor takes down whichever stages were reached.
 */
#include "platform/gfx/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/gfx/target.h"

namespace platform::gfx {

// Defined here so that the header needs no GL types.
struct Window::Gl {
    Painter painter;
    FrameTarget target;
    // Set by the first draw() and never cleared; until then the target has no pixels to read.
    bool drawn = false;
};

namespace {

// Returns false so that bool methods can return it directly; open() calls it for the message and
// returns null itself.
bool fail(std::string* why, const std::string& s) {
    if (why) *why = s;
    return false;
}

// Goes by keycode, so a letter is the one the keyboard layout gives, not a fixed place on the
// keyboard. Both Enter keys become Return.
Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_q: return Key::Q;
        case SDLK_e: return Key::E;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return Key::Other;
    }
}

}  // namespace

Window::Window() : gl_(std::make_unique<Gl>()) {}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string* why) {
    // The click that brings the window forward is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(why, std::string("no display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere: a window no one sees is no window, unless
    // that driver was asked for by name (the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With SDL_VIDEODRIVER set to offscreen and that driver chosen, opening goes on; with the
    // variable unset, the same driver counts as no display.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No Window exists yet whose destructor would do this, so the video system is shut down by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail(why, "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
        return nullptr;
    }
    // From here on a failed step just returns null: the destructor frees what exists and closes
    // the video system.
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        fail(why, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        fail(why, std::string("no OpenGL 3.3 context for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // in step with the display where it can; the loop paces itself anyway
    if (!w->gl_->painter.init(why)) return nullptr;
    w->gl_->target.init();
    // Collects the errors of the set-up calls, so a context that can't hold the painter's or the
    // target's objects fails here and not at the first frame.
    w->gl_->painter.countErrors();
    if (w->gl_->painter.errors() != 0) {
        fail(why, "GL errors while setting up the window");
        return nullptr;
    }
    // SDL may start with text input on. Stopping it also matches textInput_, which starts false;
    // textInput() relies on the two agreeing.
    SDL_StopTextInput();  // typed text only while a field is being typed into
    return w;
}

// GL objects can be deleted only while their context is current, so they go first, then the
// context, then the window it was made for.
Window::~Window() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        gl_->target.release();
        gl_->painter.release();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::draw(World& world, int width, int height, std::string* why) {
    if (width <= 0 || height <= 0) return fail(why, "the screen is empty");
    if (width > 8192 || height > 8192) return fail(why, "the screen is larger than the renderer draws");
    // Another presenter may have made its own context current since the last frame.
    SDL_GL_MakeCurrent(window_, context_);
    gl_->target.bind(width, height);
    gl_->painter.paint(world, width, height);
    // Into the window, stretched if the game draws at another size than the window's.
    int dw = 0, dh = 0;
    // Asked for on each draw, since the window can be resized between frames.
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->target.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Each axis is scaled by itself: 1280x720 into a 1920x1080 window grows by 1.5 both ways,
    // while a window of another shape distorts the picture. Only colour is copied, as the window's
    // depth isn't needed.
    glBlitFramebuffer(0, 0, width, height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Undoes the split read and draw bindings, leaving the window's own framebuffer bound for
    // both.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_->painter.countErrors();
    gl_->drawn = true;
    return true;
}

bool Window::readFrame(RgbImage& out, std::string* why) {
    if (!gl_->drawn) return fail(why, "nothing has been drawn yet");
    SDL_GL_MakeCurrent(window_, context_);
    gl_->target.read(out);
    gl_->painter.countErrors();
    return true;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::textInput(bool on) {
    // SDL is called only on a change, so callers can pass the wanted state every frame.
    if (on == textInput_) return;
    textInput_ = on;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

unsigned Window::errors() const { return gl_->painter.errors(); }

std::vector<DesktopEvent> Window::poll() {
    std::vector<DesktopEvent> out;
    using T = DesktopEvent::Type;
    // Mouse positions come in window points; the game works in drawable pixels.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // On a high-density display an 800-point window may have 1600 pixels, so kx is 2 and a click
    // at x 100 becomes 200. A zero window size gives a scale of 1 instead of a division by zero.
    const float kx = ww > 0 ? float(dw) / ww : 1, ky = wh > 0 ? float(dh) / wh : 1;
    SDL_Event e;
    // Drains the queue. A continue inside the switch goes on to the next event and drops this one,
    // while a break leads to the push below.
    while (SDL_PollEvent(&e)) {
        DesktopEvent d;
        switch (e.type) {
            case SDL_QUIT:
                d.type = T::Close;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // SDL also sends a quit event when its last window is closed, so one click on
                    // the close button can give two Close events.
                    d.type = T::Close;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    d.type = T::Resized;
                    SDL_GL_GetDrawableSize(window_, &d.width, &d.height);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    d.type = T::Minimized;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    d.type = T::Restored;
                } else {
                    continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) continue;
                d.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
                d.x = e.button.x * kx, d.y = e.button.y * ky;
                break;
            case SDL_MOUSEMOTION:
                d.type = T::PointerMove;
                d.x = e.motion.x * kx, d.y = e.motion.y * ky;
                break;
            case SDL_MOUSEWHEEL:
                d.type = T::Wheel;
                // Some systems report the wheel reversed and flag it as flipped; the sign undoes
                // that, so a flipped 1 becomes -1.
                d.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                d.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                d.key = keyOf(e.key.keysym.sym);
                d.repeat = e.key.repeat != 0;
                // Other keys are dropped as key events, but what they type still arrives as text
                // while text input is on.
                if (d.key == Key::Other) continue;
                break;
            case SDL_TEXTINPUT:
                d.type = T::Text;
                d.text = e.text.text;
                break;
            default:
                continue;
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace platform::gfx
