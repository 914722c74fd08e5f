/*
 * Hands slider, gradient and fill to the gauge helpers shared with the fuel display.
 */
#include "frontend/DamageSlide.h"

#include "frontend/gauge.h"

namespace game {

void DamageSlide::SetDamage(int v) { gauge::setValue(slider, gradient, fill, v); }
void DamageSlide::SetMaxDamage(int v) { gauge::setMaxAndValue(slider, gradient, fill, v); }

}  // namespace game
