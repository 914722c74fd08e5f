#pragma once

// What the five stat bars of the hub's boat panels share: a bar that empties whenever its
// restart key "schimbat<K>" is 1, then grows at `speed` per cent per second until it reaches the
// mark of the boat on show, with that boat's figure as its value text. Each bar is its own class
// (SpeedoBar, CapacityBar, LengthBar, WeightBar, EarningBar); this base is never put on an object
// by itself.
//
// Bound in the scene, per bar: Statsbar (object with an image whose fill shows the bar), the
// caption label cat and the value label i; currentAmount and speed are scene values.

#include <cstdint>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class StatBar : public platform::Component {
 public:
    platform::Object* Statsbar = nullptr;
    platform::Text* cat = nullptr;  // caption, localised at start for languages 2..8
    platform::Text* i = nullptr;    // value text of the boat on show
    float currentAmount = 0;        // fill in percent of the bar
    float speed = 50;               // fill rate in percent per second

    int32_t barNumber() const { return barK_; }

    void Start() override;
    void Update() override;

 protected:
    explicit StatBar(int32_t barK) : barK_(barK) {}

 private:
    int32_t barK_;  // 1 speed, 2 capacity, 3 length, 4 weight, 5 earnings
};

}  // namespace game
