/*
 * Start toggles the button group and the right menu, after which ChangeBoat and BackMenu
 * alternate, kept in turn by the member apasat and gated by the shared stored key. What leaves is
 * toggled at once, and what arrives is toggled 0.45 s later by a routine. Every slide is a toggle
 * and not an absolute state, so an extra or skipped call would leave a panel the wrong way round.
 */
#include "fleet/InitAnims.h"

#include "common/keys.h"
#include "common/objects.h"
#include "fleet/ChangeBoatMenu.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

InitAnims::InitAnims() {
    registerRoutine("resetapasat", &InitAnims::resetapasat);
    registerRoutine("AnimatieCB", &InitAnims::AnimatieCB);
    registerRoutine("AnimatiiMeniu", &InitAnims::AnimatiiMeniu);
}

void InitAnims::Start() {
    platform::toggleOpen(menuright);
    source = object().get<platform::AudioSource>();
    platform::toggleOpen(buttons);
}

void InitAnims::ChangeBoat() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 0) return;
    keys::set(store, keys::boatmenu, 1);
    setActive(statsplay, false);
    setActive(statsboatlist, true);
    if (tabs) tabs->FollowSection();
    // The list shows the last selection; its bars still refill from empty.
    for (int k = 1; k <= kStatBarCount; ++k) keys::set(store, keys::schimbat(k), 1);
    keys::set(store, keys::apasat, 1);
    apasat = 1;
    if (source) source->playOneShot(click, 1.0f);
    startRoutine("resetapasat");
    startRoutine("AnimatieCB");
    platform::toggleOpen(buttons);
    platform::toggleOpen(menuright);
}

// Returns while the shared key is held, which after ChangeBoat lasts up to 2 s. The 0.45 s
// slide-in is due well before that timer ends.
void InitAnims::BackMenu() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 1) return;
    keys::set(store, keys::boatmenu, 2);
    setActive(statsboatlist, false);
    apasat = 0;
    if (source) source->playOneShot(click, 1.0f);
    keys::set(store, keys::apasat, 0);
    platform::toggleOpen(changeboat);
    startRoutine("AnimatiiMeniu");
}

platform::Routine InitAnims::resetapasat() {
    co_await wait(2);
    keys::set(world().store, keys::apasat, 0);
}

platform::Routine InitAnims::AnimatieCB() {
    co_await wait(0.45);
    platform::toggleOpen(changeboat);
}

platform::Routine InitAnims::AnimatiiMeniu() {
    co_await wait(0.45);
    platform::toggleOpen(buttons);
    platform::toggleOpen(menuright);
}

}  // namespace game
