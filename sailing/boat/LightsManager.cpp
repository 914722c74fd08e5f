/*
 * Switches the boat lights, keeping the activated flag, the light object and the button's tint in
 * step on each press.
 */
#include "sailing/boat/LightsManager.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

void LightsManager::Start() {
    lumina = world().findWithTag("luminibarca");
    source = object().get<platform::AudioSource>();
    // Agrees with activated at its default 0, so the first press turns the lights on.
    setActive(lumina, false);
}

void LightsManager::LightOn() {
    if (activated == 1) {
        activated = 0;
        setActive(lumina, false);
        sea::oneShot(source, click);
        sea::tint(button, sea::kWhite);
    } else {
        activated = 1;
        setActive(lumina, true);
        sea::tint(button, sea::kGrey);
        sea::oneShot(source, click);
    }
}

}  // namespace game
