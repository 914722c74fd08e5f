/*
 * Picks the capacity statistic; the behaviour itself comes from StatBar.
 */
#include "fleet/CapacityBar.h"

#include "fleet/boatTables.h"

namespace game {

CapacityBar::CapacityBar() : StatBar(bar::Capacity) {}

}  // namespace game
