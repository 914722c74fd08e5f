/*
 * Rings the bell on a hit by the player's boat, then ignores hits until ResetSunet clears
 * delaysunet.
 */
#include "sailing/sea/geamandura.h"

#include "common/player.h"
#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

void geamandura::Start() { source = sursasunet ? sursasunet->get<platform::AudioSource>() : nullptr; }

void geamandura::OnCollisionEnter(platform::Collision& c) { hitBy(c.gameObject); }

void geamandura::hitBy(const platform::Object* other) {
    if (delaysunet != 0 || !isPlayerBoat(other)) return;
    // Hits during the delay are dropped by the test above and do not lengthen it.
    delaysunet = 1;
    if (source) source->volume = 0.5f;
    sea::oneShot(source, bell);
    startRoutine(ResetSunet());
}

platform::Routine geamandura::ResetSunet() {
    co_await wait(2);
    delaysunet = 0;
}

}  // namespace game
