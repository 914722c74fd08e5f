#pragma once

// A scenery light on the clock, looked at every 5 s. Bound by the scene: `lumina`.

#include "sailing/sea/nightLights.h"

namespace game {

class DisableLights : public ClockLight {
 public:
    DisableLights() : ClockLight(5) {}
};

}  // namespace game
