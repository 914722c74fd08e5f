#pragma once

// The game in a window, played with mouse and keyboard, with sound.

#include <iosfwd>
#include <vector>

#include "platform/gfx/desktop_input.h"

namespace platform {
class World;
}

namespace app {

// The game's controls on the keyboard: Escape backs out of the open panel or opens the sea's pause
// menu; left and right (A, D) also hold the steering arrows; W/S and up/down step the throttle lever,
// which stays where it is put.
platform::gfx::DesktopInput::Bindings desktopBindings();

// Pointer positions from window pixels to the game's screen, which may draw at a lower resolution
// than the window shows (a resize in the batch gives the screen the window's size).
void toScreen(std::vector<platform::gfx::DesktopEvent>& events, int screenWidth, int screenHeight, int windowWidth,
              int windowHeight);

// One frame of the window's loop without the window: its events through the input mapping, then
// the world's frame of realDt seconds. False once the window was closed or the game quit.
bool windowFrame(platform::World& world, platform::gfx::DesktopInput& input,
                 const std::vector<platform::gfx::DesktopEvent>& events, double realDt);

// Opens the window and plays until it is closed or the game quits, then saves as the console's
// quit does. Returns the exit status; errors go to err.
int runWindow(platform::World& world, std::ostream& err);

}  // namespace app
