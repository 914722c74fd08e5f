#pragma once

// An object that goes forward at 5 units a second and turns by the on-screen joystick.

#include <string>

#include "platform/core/object.h"

namespace game {

class Navigate : public platform::Component {
 public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float inputHorizontal = 0;
    float inputVertical = 0;

    void Update() override;
};

}  // namespace game
