#pragma once

// A bobbing prop (speed 12 rad/s, amount 5.52 units, after a first second).

#include "sailing/sea/bobbing.h"

namespace game {

class ShakeUp : public Bobbing {
 public:
    ShakeUp() : Bobbing(12.0f, 5.52f, true) {}
};

}  // namespace game
