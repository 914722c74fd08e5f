/*
 * Passes fight-time values to the shared gauge helpers; changing only the maximum leaves gradient
 * and fill out.
 */
#include "frontend/PirateSlider.h"

#include "frontend/gauge.h"

namespace game {

void PirateSlider::SetLevel(int v) { gauge::setValue(slider, gradient, fill, v); }
void PirateSlider::SetMaxLevel(int v) { gauge::setMaxAndValue(slider, gradient, fill, v); }
void PirateSlider::SetMaxValue(int v) { gauge::setMax(slider, v); }

}  // namespace game
