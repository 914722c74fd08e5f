#pragma once

// The capacity bar of the hub's boat panels (bar 2, restarted by "schimbat2").
// Bound in the scene: Statsbar, cat, i, currentAmount, speed (see StatBar.h).

#include "fleet/StatBar.h"

namespace game {

class CapacityBar : public StatBar {
 public:
    CapacityBar();
};

}  // namespace game
