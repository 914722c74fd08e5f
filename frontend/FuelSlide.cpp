/*
 * Forwards fuel values to the shared gauge helpers with this object's own parts.
 */
#include "frontend/FuelSlide.h"

#include "frontend/gauge.h"

namespace game {

void FuelSlide::SetFuel(int v) { gauge::setValue(slider, gradient, fill, v); }
void FuelSlide::SetMaxFuel(int v) { gauge::setMaxAndValue(slider, gradient, fill, v); }

}  // namespace game
