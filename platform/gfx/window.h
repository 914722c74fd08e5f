#pragma once

// The game's window: SDL2 with an OpenGL 3.3 core context. It is the world's presenter while it is
// open (the painter draws each frame into a target of its own, shown in the window and kept for
// the capture), and it hands the window's events over as the input mapping reads them. The only
// file that speaks SDL video is window.cpp.

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/desktop_input.h"
#include "platform/core/render.h"

struct SDL_Window;

namespace platform::gfx {

class Window final : public Presenter {
 public:
    // A window of width by height, or null with *why (no display, no GL 3.3).
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string* why);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws into the frame target and copies it into the window's back buffer; swap() shows it.
    bool draw(World& world, int width, int height, std::string* why) override;
    bool readFrame(RgbImage& out, std::string* why) override;
    void swap();

    // The events since the last call (left button, wheel, the keys the game uses, typed text,
    // resizes, minimising, closing), positions in drawable pixels.
    std::vector<DesktopEvent> poll();
    int width() const;  // the drawable size
    int height() const;
    bool minimized() const;
    void textInput(bool on);
    unsigned errors() const;

 private:
    struct Gl;
    Window();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Gl> gl_;
    bool textInput_ = false;
};

}  // namespace platform::gfx
