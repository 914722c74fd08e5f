/*
 * Two locks guard the swap: the stored key keys::apasat, which is shared, and the member apasat,
 * which is the panel's own state. An opening takes both, toggles the view it came from and sets
 * the panel opposite to it. The key is released after 1.7 s, but the member stays at 1 until
 * HideCustomize moves it to 2, and the return routine puts it back to 0. afisat carries the
 * originating view from the opening to the close.
 */
#include "fleet/CustomizeMenu.h"

#include "common/keys.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

CustomizeMenu::CustomizeMenu() {
    registerRoutine("resetapasat", &CustomizeMenu::resetapasat);
    registerRoutine("ShowPlayMenu", &CustomizeMenu::ShowPlayMenu);
    registerRoutine("ShowBoatListMenu", &CustomizeMenu::ShowBoatListMenu);
}

void CustomizeMenu::Start() { source = object().get<platform::AudioSource>(); }

void CustomizeMenu::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

// Call this after toggling the view, because it reads the view's new state: a view that has just
// been closed gives "open" = true here.
void CustomizeMenu::followOpposite(const platform::Object* view) {
    if (auto* a = customizemenu ? customizemenu->get<platform::Animator>() : nullptr)
        a->setBool("open", !platform::isOpen(view));
}

void CustomizeMenu::ShowCustomizeFromPlay() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    startRoutine("resetapasat");
    keys::set(store, keys::apasat, 1);
    if (apasat != 0) return;  // already open or closing: only the hub's buttons wait
    apasat = 1;
    playClick();
    afisat = 1;
    platform::toggleOpen(playmenu);
    followOpposite(playmenu);
}

void CustomizeMenu::ShowCustomizeFromList() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 0) return;
    keys::set(store, keys::apasat, 1);
    startRoutine("resetapasat");
    afisat = 2;
    apasat = 1;
    playClick();
    platform::toggleOpen(boatlistmenu);
    followOpposite(boatlistmenu);
}

void CustomizeMenu::HideCustomize() {
    if (keys::get(world().store, keys::apasat) != 0 || apasat != 1) return;
    // Without a view to return to the panel stays open (and closable) rather than sticking in
    // the closing state for the rest of the visit.
    if (afisat != 1 && afisat != 2) return;
    playClick();
    // State 2 turns away both a second close and a new opening until the return routine resets it
    // 1.8 s later; the shared key is not taken here.
    apasat = 2;
    startRoutine(afisat == 2 ? "ShowBoatListMenu" : "ShowPlayMenu");
    platform::toggleOpen(customizemenu);
}

platform::Routine CustomizeMenu::resetapasat() {
    co_await wait(1.7);
    keys::set(world().store, keys::apasat, 0);
}

platform::Routine CustomizeMenu::ShowPlayMenu() {
    co_await wait(1.8);
    apasat = 0;
    platform::toggleOpen(playmenu);
}

platform::Routine CustomizeMenu::ShowBoatListMenu() {
    co_await wait(1.8);
    apasat = 0;
    platform::toggleOpen(boatlistmenu);
}

}  // namespace game
