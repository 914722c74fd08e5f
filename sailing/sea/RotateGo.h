#pragma once

// A prop that turns about its own vertical axis at a rate drawn once at start: 50, 75, 90 or 30
// degrees a second.

#include "platform/core/object.h"

namespace game {

// Degrees a second for a draw of 0..3; 0 for any other.
float rotateGoRate(int random);

class RotateGo : public platform::Component {
 public:
    int random = 0;

    void Start() override;
    void Update() override;
};


}  // namespace game
