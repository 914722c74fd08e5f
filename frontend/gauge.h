#pragma once

// The three operations every gradient gauge is made of. A missing slider or fill skips what
// needs it.

#include "platform/core/ui.h"

namespace game::gauge {

// The slider's value becomes v (clamped by the slider); the fill takes the gradient's colour at
// the slider's normalised value.
inline void setValue(platform::Slider* slider, const platform::Gradient& gradient, platform::Image* fill, int v) {
    if (!slider) return;
    slider->setValue(float(v));
    if (fill) fill->color = gradient.evaluate(slider->normalizedValue());
}

// Maximum and value become v; the fill takes the colour at the gradient's end, whatever the minimum.
inline void setMaxAndValue(platform::Slider* slider, const platform::Gradient& gradient, platform::Image* fill,
                           int v) {
    if (!slider) return;
    slider->setMaxValue(float(v));
    slider->setValue(float(v));
    if (fill) fill->color = gradient.evaluate(1.0f);
}

// The maximum alone: the value re-clamps, the colour stays until the next setValue.
inline void setMax(platform::Slider* slider, int v) {
    if (slider) slider->setMaxValue(float(v));
}

}  // namespace game::gauge
