/*
 * Draws random numbers within a range, taking scripted values in order first and using the seeded
 * engine once they run out.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace platform {

int Random::range(int min, int max) {
    // An empty range returns min without using up a scripted value; otherwise a scripted 7 for
    // range(0, 3) comes back as 2.
    if (max <= min) return min;
    if (!scriptedInts_.empty()) {
        int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        return std::clamp(v, min, max - 1);
    }
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (!scriptedFloats_.empty()) {
        float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return std::clamp(v, min, max);
    }
    // Inclusive of both ends: draw on a closed grid.
    constexpr uint64_t kSteps = (uint64_t(1) << 24);
    uint64_t k = std::uniform_int_distribution<uint64_t>(0, kSteps)(engine_);
    return min + (max - min) * float(double(k) / double(kSteps));
}

}  // namespace platform
