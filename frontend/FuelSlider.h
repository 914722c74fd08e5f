#pragma once

#include "platform/core/ui.h"

namespace game {

// A plain bar without colour.
class FuelSlider : public platform::Component {
 public:
    platform::Slider* slider = nullptr;

    void SetFuel(int v);
    void SetMaxFuel(int v);
};

}  // namespace game
