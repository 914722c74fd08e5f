#pragma once

#include "platform/core/ui.h"

namespace game {

// Hull condition of the boat in use on the sea HUD; 100 is intact, it may go below 0.
class DamageSlide : public platform::Component {
 public:
    platform::Slider* slider = nullptr;
    platform::Gradient gradient;
    platform::Image* fill = nullptr;

    void SetDamage(int v);
    void SetMaxDamage(int v);
};

}  // namespace game
