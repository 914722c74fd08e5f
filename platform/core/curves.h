#pragma once

// Smoothing and curves for game values.

#include <vector>

namespace platform {

// Critically damped smoothing of `current` toward `target` over about `smoothTime` seconds;
// `velocity` carries the state from call to call. Never overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// A curve through keys with a flat tangent at every key (smooth steps between neighbours). Below
// the first key it holds the first value, above the last key the last value; no keys read 0.
class AnimationCurve {
 public:
    struct Key {
        float time;
        float value;
    };
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);
    void setKeys(std::vector<Key> keys);  // sorted by time
    const std::vector<Key>& keys() const { return keys_; }
    float evaluate(float t) const;

 private:
    std::vector<Key> keys_;
};

}  // namespace platform
