/*
 * Eases game values over time, either by chasing a target call by call or by reading a curve of
 * keys. The chase keeps no state here, so the caller must pass the same velocity back each time.
 * The curve is sorted when its keys are set, and evaluation relies on that order.
 */
#include "platform/core/curves.h"

#include <algorithm>
#include <cmath>

namespace platform {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x); it stays between 0 and 1 for any x from 0 up, so a long frame cannot
    // make the step blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {  // passed the target: stop there
        out = target;
        velocity = 0.0f;
    }
    return out;
}

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) { setKeys(keys); }

void AnimationCurve::setKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Written as a negation so that a NaN time also lands on the first value.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Here t lies strictly inside the curve, so hi is neither the first key nor the end, and hi -
    // 1 is valid. With keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25 and a result of 1.5625.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    return a.value + (b.value - a.value) * (3.0f * s * s - 2.0f * s * s * s);
}

}  // namespace platform
