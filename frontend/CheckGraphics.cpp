#include "frontend/CheckGraphics.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr double kPeriod = 0.5;  // seconds of real time per measure
constexpr int kLowFps = 18;
constexpr int kLowChecksAllowed = 4;
}  // namespace

CheckGraphics::CheckGraphics() { registerRoutine("CheckFrame", &CheckGraphics::CheckFrame); }

void CheckGraphics::Start() {
    startRoutine("CheckFrame");
    m_FpsNextPeriod = world().time.realtimeSinceStartup + kPeriod;
}

void CheckGraphics::Update() {
    ++m_FpsAccumulator;
    if (world().time.realtimeSinceStartup > m_FpsNextPeriod) {
        m_CurrentFps = m_FpsAccumulator * 2;
        m_FpsAccumulator = 0;
        // Stepped from the last period, not from now: after a long frame it catches up one
        // half second per frame.
        m_FpsNextPeriod += kPeriod;
    }
}

platform::Routine CheckGraphics::CheckFrame() {
    co_await wait(world().time.timeScale * 1);
    auto& store = world().store;
    if (framerate > kLowChecksAllowed) {
        framerate = 0;
        if (keys::get(store, keys::graphictype) == 1) {
            world().quality.setQualityLevel(1, true);
            keys::set(store, keys::graphictype, 0);
        }
        if (keys::get(store, keys::resolution) == 1) {
            keys::set(store, keys::resolution, 0);
            world().screen.setResolution(960, 540, true);
        }
    }
    if (m_CurrentFps < kLowFps) ++framerate;
    if (keys::get(store, keys::resolution) != 0)
        startRoutine("CheckFrame");
    else
        stopRoutine("CheckFrame");
}

}  // namespace game
