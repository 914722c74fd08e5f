#pragma once

// Keeps the screen awake for as long as the app runs: it lives on from the boot scene through
// every scene load.

#include "platform/core/object.h"

namespace game {

class ScreenOff : public platform::Component {
 public:
    void Start() override;
};

}  // namespace game
