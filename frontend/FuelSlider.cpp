/*
 * Drives a bare slider without gradient or fill; a new maximum also fills it.
 */
#include "frontend/FuelSlider.h"

namespace game {

void FuelSlider::SetFuel(int v) {
    if (slider) slider->setValue(float(v));
}

void FuelSlider::SetMaxFuel(int v) {
    if (!slider) return;
    slider->setMaxValue(float(v));
    slider->setValue(float(v));
}

}  // namespace game
