#pragma once

// What the night lights share: night is an hour below 7 or above 18, and a light switched by the
// time of day alone.

#include "platform/core/object.h"

namespace game {

constexpr bool isNightHour(int hour) { return hour < 7 || hour > 18; }

// Switches `lumina` on at night and off by day, looking at the clock every `period` seconds of
// play. The first day check switches it off; a scene started at night leaves it as it is until then.
class ClockLight : public platform::Component {
 public:
    platform::Object* lumina = nullptr;
    int activate = 0;  // 1 after the day check switched the light off

    void OnEnable() override;  // and each time the light's scenery is shown again
    void check();
    platform::Routine CheckLights();

 protected:
    explicit ClockLight(double period) : period_(period) {}

 private:
    double period_;
};

}  // namespace game
