/*
 * Ties the inherited StatBar behaviour to the length stat.
 */
#include "fleet/LengthBar.h"

#include "fleet/boatTables.h"

namespace game {

LengthBar::LengthBar() : StatBar(bar::Length) {}

}  // namespace game
