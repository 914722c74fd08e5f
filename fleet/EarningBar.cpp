/*
 * Ties the inherited StatBar behaviour to the earnings stat.
 */
#include "fleet/EarningBar.h"

#include "fleet/boatTables.h"

namespace game {

EarningBar::EarningBar() : StatBar(bar::Earnings) {}

}  // namespace game
