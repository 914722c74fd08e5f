#pragma once

// The holder of a row of cameras: at start only its first child stays as the scene has it; the
// number of its children is shared with the camera buttons and refreshed every frame.

#include "platform/core/object.h"

namespace game {

class CSelector : public platform::Component {
 public:
    static inline int x = 0;  // the child count, shared by every instance

    void Start() override;
    void Update() override;
};

}  // namespace game
