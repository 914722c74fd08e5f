/*
 * Stops the boat under a panel and lets it go again. check raises the menu and takes the hold;
 * payCash and startVideo clear afisat but leave the menu and the hold to the subclass. A release
 * drops this panel's own hold first and frees the boat only when no other active panel has one.
 */
#include "sailing/boat/StopPanel.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

bool boatHeld(platform::World& world) {
    bool held = false;
    world.forEachObject([&](platform::Object& o) {
        // A panel on an inactive object does not count as holding the boat.
        if (held || !o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (auto* p = dynamic_cast<StopPanel*>(c.get()); p && p->holdsBoat()) held = true;
    });
    return held;
}

void StopPanel::Awake() {
    registerRoutine("CanvasShow", &StopPanel::CanvasShow);
    registerRoutine("ResetCash", &StopPanel::ResetCash);
    registerRoutine("ResetReclama", &StopPanel::ResetReclama);
}

void StopPanel::play(const std::shared_ptr<platform::AudioClip>& c) {
    sea::oneShot(source, c);
}

void StopPanel::check(int32_t level, platform::Object* menu) {
    auto& store = world().store;
    const bool online = world().network.reachable();
    setActive(nonet, !online);
    setActive(watchad, online);
    const bool menus = keys::get(store, keys::meniuafisat) != 0 || keys::get(store, keys::atacat) != 0;
    if (afisat == 0 && !menus && level <= 4) {
        scor = formatGrouped(keys::get(store, keys::cash));
        setText(cashnr, scor);
        afisat = 1;
        play(sound);
        holdBoat(player);
        setActive(menu, true);
    } else if ((afisat != 0 || holdsBoat()) && level > 4) {
        // After a video afisat is already 0, but holding is still set, so a level of 5 or more
        // gets here and frees the boat. At 4 or less the branch above opens the panel again.
        play(buysound);
        afisat = 0;
        setActive(menu, false);
        releaseBoat(player);
    }
}

bool StopPanel::payCash(int32_t cost) {
    if (cashpress == 1) return false;
    // Set before the cash is compared, so a refused press also blocks the button for 3 s.
    cashpress = 1;
    startRoutine("ResetCash");
    auto& store = world().store;
    const int32_t cash = keys::get(store, keys::cash);
    if (cash < cost) {
        play(errorsound);
        return false;
    }
    play(buysound);
    // The caller must then raise the level, hide the menu and release the boat; with the level
    // still at 4 or less, the next check would reopen the panel.
    afisat = 0;
    keys::set(store, keys::cash, subtractSaturating(cash, cost));
    return true;
}

bool StopPanel::startVideo() {
    if (reclama == 1 || !world().network.reachable()) return false;
    reclama = 1;
    startRoutine("ResetReclama");
    afisat = 0;
    return true;
}

platform::Routine StopPanel::ResetCash() {
    co_await wait(3);
    cashpress = 0;
}

platform::Routine StopPanel::ResetReclama() {
    co_await wait(3);
    reclama = 0;
}

void StopPanel::holdBoat(platform::Object* player) {
    holding = true;
    keys::set(world().store, keys::stopfinish, 1);
    if (auto* sc = shipOf(player)) sc->setOn(false);
    if (CanvasObject) CanvasObject->setEnabled(false);
}

void StopPanel::releaseBoat(platform::Object* player) {
    // Cleared before boatHeld is asked, which would otherwise find this very panel and never let
    // the boat go.
    holding = false;
    if (boatHeld(world())) return;  // the other panel still holds it
    keys::set(world().store, keys::stopfinish, 0);
    if (auto* sc = shipOf(player)) sc->setOn(true);
    startRoutine("CanvasShow");
}

platform::Routine StopPanel::CanvasShow() {
    co_await wait(1);
    // Asked again after the wait, since a panel may have stopped the boat during that second and
    // the HUD must then stay hidden.
    if (CanvasObject && !boatHeld(world())) CanvasObject->setEnabled(true);
}

}  // namespace game
