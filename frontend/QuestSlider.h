#pragma once

#include "platform/core/ui.h"

namespace game {

// Consecutive deliveries toward the quest on the hub's mode menu; 10 is a full bar and opens
// the quest.
class QuestSlider : public platform::Component {
 public:
    platform::Slider* slider = nullptr;
    platform::Gradient gradient;
    platform::Image* fill = nullptr;
    platform::Object* cons = nullptr;   // progress display, gives way when the quest is open
    platform::Object* que = nullptr;
    platform::Object* playq = nullptr;  // starts the quest

    void Start() override;
    void SetLevel(int v);
    void SetMaxLevel(int v);
    void SetMaxValue(int v);
};

}  // namespace game
