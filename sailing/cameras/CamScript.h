#pragma once

// A simpler orbit camera: a finger moving on the right half of the screen turns it round its
// target, after every other update of the frame.

#include "platform/core/object.h"

namespace game {

class CamScript : public platform::Component {
 public:
    platform::Object* target = nullptr;
    float distance = 10;
    float xSpeed = 60, ySpeed = 60;
    float yMinLimit = 10, yMaxLimit = 60;
    float distanceMin = 5, distanceMax = 10;  // kept as the rig has them; the radius is `distance`
    float x = 0, y = 0;
    bool followPlayer = false;  // a rig of the sea: the target is the boat tagged "Player"

    void LateUpdate() override;
};

}  // namespace game
