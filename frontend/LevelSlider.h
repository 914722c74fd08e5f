#pragma once

#include "platform/core/ui.h"

namespace game {

// Experience toward the next level (hub header, sea HUD); level x 300 is a full bar.
class LevelSlider : public platform::Component {
 public:
    platform::Slider* slider = nullptr;
    platform::Gradient gradient;
    platform::Image* fill = nullptr;

    void SetLevel(int v);
    void SetMaxLevel(int v);
    void SetMaxValue(int v);
};

}  // namespace game
