#pragma once

// A bobbing prop (speed 3.5 rad/s, amount 0.8 units).

#include "sailing/sea/bobbing.h"

namespace game {

class ShakePoint2 : public Bobbing {
 public:
    ShakePoint2() : Bobbing(3.5f, 0.8f, false) {}
};

}  // namespace game
