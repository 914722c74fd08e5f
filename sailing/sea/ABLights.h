#pragma once

// A scenery light on the clock, looked at every 10 s. Bound by the scene: `lumina`.

#include "sailing/sea/nightLights.h"

namespace game {

class ABLights : public ClockLight {
 public:
    ABLights() : ClockLight(10) {}
};

}  // namespace game
