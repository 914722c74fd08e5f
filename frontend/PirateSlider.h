#pragma once

#include "platform/core/ui.h"

namespace game {

// Time left in a pirate fight; 50 is a full bar.
class PirateSlider : public platform::Component {
 public:
    platform::Slider* slider = nullptr;
    platform::Gradient gradient;
    platform::Image* fill = nullptr;

    void SetLevel(int v);
    void SetMaxLevel(int v);
    void SetMaxValue(int v);
};

}  // namespace game
