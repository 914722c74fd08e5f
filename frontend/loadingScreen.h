#pragma once

// The loading screen every menu shows when it leaves its scene: one of five tip panels, the
// loading panel, the rudder and a background load whose progress goes to the log each frame.
// The menus keep their own delays; this is what they share.

#include <array>
#include <string>

#include "platform/core/object.h"

namespace platform {
class World;
}

namespace game {

// The tip panel (0 = panel .. 4 = panel5) for a draw r of 0..6. Seven draws over five panels:
// panel2 (r 1 or 6) and panel3 (r 2 or 5) come up twice as often. -1 outside 0..6.
int tipPanelFor(int r);

// Draws r from 0..6 and activates its tip panel (a missing panel is skipped). Returns r.
int showTipPanel(platform::World& world, const std::array<platform::Object*, 5>& panels);

// The log line of a background load's progress (0..1), e.g. "0.3".
std::string loadProgressText(float progress);

}  // namespace game
