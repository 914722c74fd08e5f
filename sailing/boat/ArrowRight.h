#pragma once

// The press latch on each steering arrow: the pointer events set the live state, and each
// physics step copies it once into `apasat`, which the input handler reads.

#include "platform/core/object.h"

namespace game {

class ArrowRight : public platform::Component {
 public:
    int apasat = 0;      // "pressed": the latched state
    bool isPressed = false;
    int actualizat = 0;  // "updated": 1 once the latch holds the live state

    void OnPointerDownButton() {
        isPressed = true;
        actualizat = 0;
    }
    void OnPointerUpButton() {
        isPressed = false;
        actualizat = 0;
    }
    void FixedUpdate() override {
        if (actualizat == 0) {
            apasat = isPressed ? 1 : 0;
            actualizat = 1;
        }
    }
};

}  // namespace game
