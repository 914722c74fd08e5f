/*
 * Plays one gull at the start, then repeats a cycle of waiting, drawing a number and playing the
 * sound it selects. The tables hold the choices as data, and Pescarusi carries them out and
 * restarts itself. The radio's recovery runs as its own routine, so it does not hold up the cycle.
 */
#include "sailing/sea/Ambience.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

Ambience::Ambience() { registerRoutine("Back", &Ambience::Back); }

Ambience::Draw Ambience::startDrawFor(int r) const {
    switch (r) {
        case 0: return {seaguls1, 0.21f, false, 0, nullptr};
        case 1: return {seaguls2, 0.25f, false, 0, nullptr};
        case 2: return {seaguls3, 0.21f, false, 0, nullptr};
        case 3: return {seaguls1, 0.17f, false, 0, nullptr};
        default: return {};
    }
}

// A follow-up lengthens the cycle: draw 9 plays claxon2, then claxon1 nine seconds later, and the
// next draw comes 40 s after that.
Ambience::Draw Ambience::drawFor(int r) const {
    switch (r) {
        case 0: return {seaguls1, 0.31f, false, 0, nullptr};
        case 1: return {seaguls2, 0.45f, false, 0, nullptr};
        case 2: return {seaguls3, 0.41f, false, 0, nullptr};
        case 3: return {seaguls1, 0.27f, false, 0, nullptr};
        case 4: return {radio1, 0.7f, true, 5, radio3};
        case 5: return {radio2, 0.7f, true, 5, radio1};
        case 6: return {radio3, 0.7f, true, 5, radio4};
        case 7: return {radio4, 0.7f, true, 0, nullptr};
        case 8: return {claxon1, 0.7f, true, 7, claxon2};
        case 9: return {claxon2, 0.8f, true, 9, claxon1};
        default: return {};
    }
}

void Ambience::Start() {
    source = object().get<platform::AudioSource>();
    const Draw d = startDrawFor(world().random.range(0, 4));
    sea::oneShot(source, d.clip, d.volume);
    startRoutine(Pescarusi());
}

platform::Routine Ambience::Pescarusi() {
    co_await wait(40);
    const Draw d = drawFor(world().random.range(0, 10));
    if (d.ducks) {
        sea::setRadioVolume(radiomusic, 0.25f);
        startRoutine("Back");
    }
    sea::oneShot(source, d.clip, d.volume);
    if (d.followAfter > 0) {
        co_await wait(d.followAfter);
        sea::oneShot(source, d.follow, 0.65f);
    }
    startRoutine(Pescarusi());
}

platform::Routine Ambience::Back() {
    co_await wait(5);
    // Restores a fixed level, whatever the volume was before the duck.
    sea::setRadioVolume(radiomusic, 0.6f);
}

}  // namespace game
