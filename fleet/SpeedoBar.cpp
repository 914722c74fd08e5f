/*
 * Ties the inherited StatBar behaviour to the speed stat.
 */
#include "fleet/SpeedoBar.h"

#include "fleet/boatTables.h"

namespace game {

SpeedoBar::SpeedoBar() : StatBar(bar::Speed) {}

}  // namespace game
