#pragma once

// A bobbing prop (speed 5.5 rad/s, amount 0.4 units).

#include "sailing/sea/bobbing.h"

namespace game {

class ShakePoint : public Bobbing {
 public:
    ShakePoint() : Bobbing(5.5f, 0.4f, false) {}
};

}  // namespace game
