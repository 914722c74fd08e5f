#pragma once

// Puts the stored sound, resolution and graphics settings into effect whenever its scene
// starts, and keeps the frame rate capped at 60. In the title scene it then renders at high
// quality and 1280x720 whatever is stored (the stored settings are left as they are).
// Needs nothing bound.

#include <string>

#include "platform/core/object.h"

namespace game {

class ApplySettings : public platform::Component {
 public:
    ApplySettings();

    std::string scene;       // the active scene's name, recorded at start
    std::string someString;  // the title scene's name, "MainMenu", recorded with it

    void Awake() override;
    void Start() override;

    platform::Routine fixres();
    // 1.5 s after the wake the volume is set from "sounds" again, over anything set meanwhile.
    platform::Routine ReapplyVolume();
};

}  // namespace game
