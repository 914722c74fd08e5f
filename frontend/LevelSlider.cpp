/*
 * Passes the bar's parts and the value on to gauge; SetMaxValue alone leaves out gradient and
 * fill.
 */
#include "frontend/LevelSlider.h"

#include "frontend/gauge.h"

namespace game {

void LevelSlider::SetLevel(int v) { gauge::setValue(slider, gradient, fill, v); }
void LevelSlider::SetMaxLevel(int v) { gauge::setMaxAndValue(slider, gradient, fill, v); }
void LevelSlider::SetMaxValue(int v) { gauge::setMax(slider, v); }

}  // namespace game
