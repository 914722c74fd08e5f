#pragma once

// Cash, coins, experience and counters are 32-bit store values that players can drive to the
// limits (reward loops, the test shortcut's 100,100,100). Every addition to one goes through
// these helpers: the result sticks at INT32_MIN or INT32_MAX instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr int32_t addSaturating(int32_t a, int64_t b) {
    // Any |b| beyond 2^33 saturates the same way, and clamping it first keeps a + b inside int64.
    constexpr int64_t kReach = int64_t{1} << 33;
    const int64_t sum = int64_t{a} + std::clamp(b, -kReach, kReach);
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int32_t subtractSaturating(int32_t a, int64_t b) {
    // -b overflows for INT64_MIN; INT64_MAX saturates the same way.
    return addSaturating(a, b == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -b);
}

}  // namespace game
