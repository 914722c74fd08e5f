/*
 * Switches the boat list between its three categories and puts the selection back on the first
 * boat each time. The three setters share SetSection(), which shows one container with its
 * highlight and writes the section and slot to the store and to the carousel's index. Start()
 * sends the stored section down the same path, while FollowSection() refreshes just the caption
 * and highlights.
 */
#include "fleet/ChangeBoatMenu.h"

#include <string>

#include "common/keys.h"
#include "common/objects.h"
#include "fleet/BSelectFunctions.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

void ChangeBoatMenu::Start() {
    // Fetched before the switch below, because SetSection() plays its click through it at start
    // too.
    source = object().get<platform::AudioSource>();
    ResetAll();
    // Any other section leaves the list empty rather than guessing a category.
    switch (keys::get(world().store, keys::menusection)) {
        case 0: setActive(cargo, true); SetCargo(); break;
        case 1: setActive(tanker, true); SetTanker(); break;
        case 2: setActive(passenger, true); SetPassengers(); break;
        default: break;
    }
}

void ChangeBoatMenu::SetCargo() { SetSection(0); }
void ChangeBoatMenu::SetTanker() { SetSection(1); }
void ChangeBoatMenu::SetPassengers() { SetSection(2); }

void ChangeBoatMenu::ResetAll() {
    for (auto* o : {cargo, tanker, passenger, cargoactive, tankeractive, passengeractive}) setActive(o, false);
}

// The section indexes both arrays unchecked, so it must be 0, 1 or 2.
void ChangeBoatMenu::SetSection(int section) {
    auto& store = world().store;
    platform::Object* const containers[] = {cargo, tanker, passenger};
    platform::Object* const highlights[] = {cargoactive, tankeractive, passengeractive};
    platform::Object* container = containers[section];

    for (int k = 1; k <= kStatBarCount; ++k) keys::set(store, keys::schimbat(k), 1);
    if (const auto* caption = categoryCaption(keys::get(store, keys::language), section); caption && categoryname)
        categoryname->text = std::string(*caption);
    // Has to come before the new container and highlight are shown, or it would hide them again.
    ResetAll();
    setActive(container, true);
    keys::set(store, keys::menusection, section);
    if (source) source->playOneShot(click, 1.0f);
    setActive(highlights[section], true);
    keys::set(store, keys::boatid, 0);
    showFirstBoat(container);
    // Reset together with boatid and the visible child; a leftover 4 would make the next step
    // start from slot 4.
    BSelectFunctions::i = 0;
}

void ChangeBoatMenu::FollowSection() {
    const int32_t section = keys::get(world().store, keys::menusection);
    if (section < 0 || section > 2) return;
    if (const auto* caption = categoryCaption(keys::get(world().store, keys::language), section); caption && categoryname)
        categoryname->text = std::string(*caption);
    platform::Object* const highlights[] = {cargoactive, tankeractive, passengeractive};
    for (int k = 0; k < 3; ++k) setActive(highlights[k], k == section);
}

}  // namespace game
