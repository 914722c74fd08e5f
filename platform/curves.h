#pragma once

// Animation curves (keys of time and value, eased between them) and critically damped smoothing
// toward a moving goal, for the motions the game tunes by hand.

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

class AnimationCurve {
 public:
    struct Key {
        float time;
        float value;
        float inTangent = 0;
        float outTangent = 0;
    };
    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    static AnimationCurve linear(float t0, float v0, float t1, float v1) {
        float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
        return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
    }
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
    }

    // Hermite between neighbouring keys; held at the first and last value outside them.
    float evaluate(float t) const {
        if (keys_.empty()) return 0;
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        size_t i = 1;
        while (keys_[i].time < t) ++i;
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        float u = (t - a.time) / dt, u2 = u * u, u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * dt * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
               (u3 - u2) * dt * b.inTangent;
    }
    const std::vector<Key>& keys() const { return keys_; }

 private:
    std::vector<Key> keys_;
};

// Moves `current` toward `target` like a critically damped spring reaching it in about
// `smoothTime`, carrying `velocity` between calls; never overshoots, at most `maxSpeed` per second.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = INFINITY) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (!(deltaTime > 0)) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = deltaTime > 0 ? (out - target) / deltaTime : 0;
    }
    return out;
}

}  // namespace platform
