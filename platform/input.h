#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math.h"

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
    Vec3 acceleration;  // device tilt, in g
    bool pointerOverUI = false;

 private:
    std::map<std::string, float> axes_;
    std::vector<Touch> touches_;
};

}  // namespace platform
