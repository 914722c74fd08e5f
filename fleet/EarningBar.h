#pragma once

// The earnings bar of the hub's boat panels (bar 5, restarted by "schimbat5").
// Bound in the scene: Statsbar, cat, i, currentAmount, speed (see StatBar.h).

#include "fleet/StatBar.h"

namespace game {

class EarningBar : public StatBar {
 public:
    EarningBar();
};

}  // namespace game
