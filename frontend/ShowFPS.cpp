/*
 * Counts the frames that pass during each wait and divides them by real seconds, so a changed time
 * scale does not skew the rate. The FPS routine updates the text and OnGUI draws the latest one.
 */
#include "frontend/ShowFPS.h"

#include <cmath>

#include "platform/core/world.h"

namespace game {

ShowFPS::ShowFPS() { registerRoutine("FPS", &ShowFPS::FPS); }

void ShowFPS::Start() { startRoutine("FPS"); }

platform::Routine ShowFPS::FPS() {
    for (;;) {
        const uint64_t frames = world().time.frameCount;
        const double since = world().time.realtimeSinceStartup;
        co_await wait(frequency);
        const double real = world().time.realtimeSinceStartup - since;
        // No real time passed (zero-length frames): nothing to measure, keep the last text.
        if (real <= 0) continue;
        // For example, 90 frames in 1.5 real seconds give 60.
        const double rate = double(world().time.frameCount - frames) / real;
        fps = "FPS: " + std::to_string(std::lround(rate));
    }
}

void ShowFPS::OnGUI() {
    world().gui.label(float(world().screen.width - 100), 10, 150, 20, fps);
}

}  // namespace game
