#pragma once

// Shows the chosen steering controls when the sea scene starts: the arrows for "controltype" 0,
// the wheel for 1, nothing for tilt. Nothing is hidden here.

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

class InitControls : public platform::Component {
 public:
    platform::Object* rudder = nullptr;  // the wheel
    platform::Object* rightarrow = nullptr;
    platform::Object* leftarrow = nullptr;

    void Start() override {
        const int32_t type = keys::get(world().store, keys::controltype);
        if (type == 0) {
            if (rightarrow) rightarrow->setActive(true);
            if (leftarrow) leftarrow->setActive(true);
        } else if (type == 1 && rudder) {
            rudder->setActive(true);
        }
    }
};

}  // namespace game
