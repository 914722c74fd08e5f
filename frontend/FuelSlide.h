#pragma once

#include "platform/core/ui.h"

namespace game {

// Fuel of the boat in use on the sea HUD; 100 is a full tank.
class FuelSlide : public platform::Component {
 public:
    platform::Slider* slider = nullptr;
    platform::Gradient gradient;
    platform::Image* fill = nullptr;

    void SetFuel(int v);
    void SetMaxFuel(int v);
};

}  // namespace game
