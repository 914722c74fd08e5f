#pragma once

// Turns its object about its own vertical axis at `speedrotate` degrees a second.

#include "platform/core/object.h"

namespace game {

class Spin : public platform::Component {
 public:
    float speedrotate = 10;
    void Update() override;
};

}  // namespace game
