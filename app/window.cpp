#include "app/window.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "app/Console.h"
#include "platform/gfx/sound.h"
#include "platform/gfx/window.h"
#include "platform/core/world.h"

namespace app {

using platform::World;
using platform::gfx::DesktopEvent;
using platform::gfx::DesktopInput;

DesktopInput::Bindings desktopBindings() {
    DesktopInput::Bindings b;
    // The innermost panel first: the sea's leave warning, its pause menu, then the pause button;
    // the title's open confirmation, settings and exit panels.
    b.escape = {"PauseButton.CancelConfirm", "PauseButton.ResumePlay", "PauseButton.Pause1",
                "MainMenu.CancelNewGame",    "MainMenu.CloseSettings", "ExitManager.Resume"};
    b.holds = {{"Horizontal", "leftarrow", "rightarrow"}};
    // Ten steps from idle to full ahead, so a held key opens the throttle in about a second.
    b.levers = {{"throttle", 0.1f}};
    return b;
}

void toScreen(std::vector<DesktopEvent>& events, int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    using T = DesktopEvent::Type;
    int w = screenWidth, h = screenHeight;
    for (DesktopEvent& e : events) {
        if (e.type == T::Resized) w = e.width, h = e.height;  // from here on the screen is the window's size
        if (e.type != T::PointerDown && e.type != T::PointerUp && e.type != T::PointerMove) continue;
        if (windowWidth > 0) e.x *= float(w) / float(windowWidth);
        if (windowHeight > 0) e.y *= float(h) / float(windowHeight);
    }
}

bool windowFrame(World& world, DesktopInput& input, const std::vector<DesktopEvent>& events, double realDt) {
    for (const DesktopEvent& e : events) input.handle(world, e);
    if (input.closeRequested() || world.app.quitRequested()) return false;
    input.beforeFrame(world);
    world.frame(realDt);
    input.afterFrame(world);
    return !world.app.quitRequested();
}

int runWindow(World& world, std::ostream& err) {
    std::string why;
    auto opened = platform::gfx::Window::open("Tidemoor", world.screen.width, world.screen.height, &why);
    if (!opened) {
        err << "error: " << why << "\n";
        return 1;
    }
    platform::gfx::Window& window = *opened;
    world.display.setPresenter(std::move(opened));
    auto sound = platform::gfx::SoundOut::open(&why);
    if (!sound) world.log.warn(why + "; playing without sound");

    DesktopInput input;
    input.bindings = desktopBindings();
    // The screen takes the window's size; the game may choose a lower resolution later, which the
    // window shows stretched to fit until the player resizes it.
    world.screen.width = window.width(), world.screen.height = window.height();
    world.screen.minimized = false;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool drawFailed = false;
    for (;;) {
        // The game's own frame rate, in real time; a long stall counts as a quarter second.
        const int fps = world.app.targetFrameRate > 0 ? world.app.targetFrameRate : int(Console::kFps);
        std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
        const auto now = Clock::now();
        const double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;

        auto events = window.poll();
        toScreen(events, world.screen.width, world.screen.height, window.width(), window.height());
        if (!windowFrame(world, input, events, dt)) break;
        if (sound) sound->feed(world, dt);
        window.textInput(input.focused() != nullptr);
        const auto& s = world.screen;
        if (s.minimized) continue;
        if (!window.draw(world, s.width, s.height, &why)) {
            if (!drawFailed) world.log.error("cannot draw the screen: " + why);
            drawFailed = true;
            continue;
        }
        drawFailed = false;
        window.swap();
    }
    sound.reset();
    world.display.setPresenter(nullptr);  // the window closes before the world goes
    return saveProgress(world, err) ? 0 : 1;
}

}  // namespace app
