/*
 * Polls the clock and the boat's distance, and drives one Light from them. Start launches
 * SetIntensity, which waits 1.5 s, calls check and starts its own next copy. check settles day or
 * night first, through activate; at night spawnat then lets distance switch the light only when
 * the boat crosses availableDistance.
 */
#include "sailing/sea/SetLightIntensity.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/nightLights.h"
#include "sailing/sea/seaKit.h"

namespace game {

void SetLightIntensity::Start() {
    startRoutine(SetIntensity());
    Lightcomponent = object().get<platform::Light>();
    Player = playerBoat(world());
}

void SetLightIntensity::light(bool on) {
    if (Lightcomponent) Lightcomponent->setEnabled(on);
}

void SetLightIntensity::check() {
    if (!isNightHour(world().weather.hour())) {
        // Dark by day even where the scene left the light on.
        activate = 0;
        light(false);
        return;
    }
    if (activate == 0) {
        activate = 1;
        // Counting as in range lets the test below still put the light out in this same pass: at
        // 400 units, with the default 300, it goes on and straight off.
        spawnat = 1;
        light(true);
    }
    if (!Player) Player = playerBoat(world());
    if (!sea::distance(Player, &object(), Distance)) return;
    const float d = Distance;
    if (Lightcomponent) {
        if (d < mindistance)
            Lightcomponent->intensity = maxvalue;
        else if (d > mindistance && d < mediumdistance)
            Lightcomponent->intensity = mediumvalue;
        else if (d > mediumdistance && d < availableDistance)
            Lightcomponent->intensity = minvalue;
    }
    if (d < availableDistance && spawnat == 0) {
        spawnat = 1;
        light(true);
    } else if (d > availableDistance && spawnat == 1) {
        spawnat = 0;
        light(false);
    }
}

platform::Routine SetLightIntensity::SetIntensity() {
    co_await wait(1.5);
    check();
    startRoutine(SetIntensity());
}

}  // namespace game
