/*
 * Ties the shared bar logic to the weight column.
 */
#include "fleet/WeightBar.h"

#include "fleet/boatTables.h"

namespace game {

WeightBar::WeightBar() : StatBar(bar::Weight) {}

}  // namespace game
