#pragma once

// The weight bar of the hub's boat panels (bar 4, restarted by "schimbat4").
// Bound in the scene: Statsbar, cat, i, currentAmount, speed (see StatBar.h).

#include "fleet/StatBar.h"

namespace game {

class WeightBar : public StatBar {
 public:
    WeightBar();
};

}  // namespace game
