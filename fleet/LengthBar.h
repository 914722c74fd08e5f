#pragma once

// The length bar of the hub's boat panels (bar 3, restarted by "schimbat3").
// Bound in the scene: Statsbar, cat, i, currentAmount, speed (see StatBar.h).

#include "fleet/StatBar.h"

namespace game {

class LengthBar : public StatBar {
 public:
    LengthBar();
};

}  // namespace game
