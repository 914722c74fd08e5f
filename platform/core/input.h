#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    float x = 0, y = 0;    // screen position in pixels
    float dx = 0, dy = 0;  // movement since the last frame
    Phase phase = Phase::Began;
};

// Named axes, touches and tilt, as the console or a test sets them.
class Input {
 public:
    float getAxis(const std::string& name) const {
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }
    void setAxis(const std::string& name, float v) { axes_[name] = v; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    // One finger's state for the coming frame; its delta is the move from where it last was
    // (0 for a finger that begins).
    void setTouch(int fingerId, Touch::Phase phase, float x, float y);
    // After a frame: fingers that ended leave the screen, the others hold still until moved.
    void ageTouches();
    Vec3 acceleration;  // device tilt, in g
    bool pointerOverUI = false;

 private:
    std::map<std::string, float> axes_;
    std::vector<Touch> touches_;
};

inline void Input::setTouch(int fingerId, Touch::Phase phase, float x, float y) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        touches_.push_back({fingerId, x, y, 0, 0, phase});
        return;
    }
    it->dx = phase == Touch::Phase::Began ? 0 : x - it->x;
    it->dy = phase == Touch::Phase::Began ? 0 : y - it->y;
    it->x = x;
    it->y = y;
    it->phase = phase;
}

inline void Input::ageTouches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.dx = t.dy = 0;
    }
}

}  // namespace platform
