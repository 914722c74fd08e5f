/*
 * Runs one press as a chain of routines: Horn starts ReplyHorn, which starts ResetHorn, which ends
 * the ducking and clears claxon. Since claxon blocks Horn until then, the radio is ducked and
 * restored once per chain.
 */
#include "sailing/boat/horns.h"

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

int ownHornFor(int v) {
    switch (v) {
        case 2: case 4: case 7: case 12:
            return 1;
        case 1: case 11:
            return 2;
        case 6: case 9: case 13:
            return 3;
        case 3: case 5: case 8: case 10: case 14:
            return 5;
        default:
            return 0;
    }
}

// Draws 0 and 9 fall to the default, so eight draws out of ten bring an answer, two for each of
// the four horns.
int replyHornFor(int r) {
    switch (r) {
        case 1: case 3:
            return 2;
        case 2: case 4:
            return 5;
        case 5: case 7:
            return 3;
        case 6: case 8:
            return 4;
        default:
            return 0;
    }
}

std::shared_ptr<platform::AudioClip> horns::hornClip(int n) const {
    switch (n) {
        case 1: return horn1;
        case 2: return horn2;
        case 3: return horn3;
        case 4: return horn4;
        case 5: return horn5;
        default: return nullptr;
    }
}

void horns::Start() { source = object().get<platform::AudioSource>(); }

void horns::Horn() {
    if (claxon != 0) return;
    sea::duckFor(radiomusic, hornbutton, 0.2f);
    claxon = 1;
    startRoutine(ReplyHorn());
    // Number 0 means no horn: the boat stays silent, but the chain, with its possible answer, runs
    // all the same.
    if (int n = ownHornFor(keys::get(world().store, keys::vaporr))) sea::oneShot(source, hornClip(n));
}

platform::Routine horns::ReplyHorn() {
    co_await wait(4.5);
    if (int n = replyHornFor(world().random.range(0, 10))) sea::oneShot(source, hornClip(n));
    // ResetHorn starts whether or not an answer sounded; without it the button would stay dead.
    startRoutine(ResetHorn());
}

platform::Routine horns::ResetHorn() {
    co_await wait(4);
    sea::endDuck(radiomusic, hornbutton);
    claxon = 0;
}

}  // namespace game
