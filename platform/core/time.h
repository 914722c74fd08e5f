#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// Game time. The time scale is global and survives scene loads.
struct Time {
    double timeScale = 1.0;
    double deltaTime = 0;            // realDt x timeScale of the current frame
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double time = 0;                 // scaled seconds since start-up
    double timeSinceLevelLoad = 0;   // scaled seconds since the active scene loaded
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
};

// Uniform random source; seedable, and a test can script the next draws.
class Random {
 public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    int range(int min, int max);        // [min, max); min when max <= min
    float range(float min, float max);  // [min, max]
    float value() { return range(0.0f, 1.0f); }
    // The next integer draws return these values (clamped into the asked range), in order.
    void scriptInts(std::initializer_list<int> values) { scriptedInts_.insert(scriptedInts_.end(), values); }
    void scriptFloats(std::initializer_list<float> values) { scriptedFloats_.insert(scriptedFloats_.end(), values); }

 private:
    std::mt19937_64 engine_;
    std::deque<int> scriptedInts_;
    std::deque<float> scriptedFloats_;
};

}  // namespace platform
