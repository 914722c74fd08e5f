#include "sailing/sea/nightLights.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

// Hiding the scenery ended the check: showing it again starts it afresh (one copy, as a merely
// disabled component keeps its routine).
void ClockLight::OnEnable() {
    stopAllRoutines();
    startRoutine(CheckLights());
}

void ClockLight::check() {
    if (isNightHour(world().weather.hour())) {
        if (activate == 1) {
            activate = 0;
            setActive(lumina, true);
        }
    } else if (activate == 0) {
        activate = 1;
        setActive(lumina, false);
    }
}

platform::Routine ClockLight::CheckLights() {
    co_await wait(period_);
    check();
    startRoutine(CheckLights());
}

}  // namespace game
