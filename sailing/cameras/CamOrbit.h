#pragma once

// A camera that keeps an offset from its target every frame, in the target's own frame or the
// world's, and looks at it or takes its turn.

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace game {

class CamOrbit : public platform::Component {
 public:
    enum class Space { Self, World };
    platform::Object* target = nullptr;
    platform::Vec3 offsetPosition;
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;
    bool followPlayer = false;  // a rig of the sea: the target is the boat tagged "Player"

    void Update() override;
};

}  // namespace game
