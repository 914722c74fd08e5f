#pragma once

// The speed bar of the hub's boat panels (bar 1, restarted by "schimbat1").
// Bound in the scene: Statsbar, cat, i, currentAmount, speed (see StatBar.h).

#include "fleet/StatBar.h"

namespace game {

class SpeedoBar : public StatBar {
 public:
    SpeedoBar();
};

}  // namespace game
