#pragma once

// A bobbing prop (speed 12 rad/s, amount 5.52 units, after a first second).

#include "sailing/sea/bobbing.h"

namespace game {

class ShakeTime : public Bobbing {
 public:
    ShakeTime() : Bobbing(12.0f, 5.52f, true) {}
};

}  // namespace game
