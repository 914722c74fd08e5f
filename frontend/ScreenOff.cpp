/*
 * Sets the never-sleep timeout at start, then makes its own object persistent.
 */
#include "frontend/ScreenOff.h"

#include "platform/core/world.h"

namespace game {

void ScreenOff::Start() {
    world().screen.sleepTimeout = platform::Screen::kNeverSleep;
    object().dontDestroyOnLoad();
}

}  // namespace game
