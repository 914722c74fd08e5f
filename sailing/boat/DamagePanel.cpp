#include "sailing/boat/DamagePanel.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "platform/core/world.h"
#include "sailing/boat/FuelManager.h"
#include "sailing/boat/playerBoat.h"

namespace game {

void DamagePanel::Awake() {
    StopPanel::Awake();
    registerRoutine("CheckDamage", &DamagePanel::CheckDamage);
    registerMethod("RepairCash", &DamagePanel::RepairCash);
    registerMethod("RepairWatchAd", &DamagePanel::RepairWatchAd);
}

int32_t DamagePanel::condition() const {
    return keys::get(world().store, keys::damage(keys::get(world().store, keys::vaporr)));
}

void DamagePanel::Start() {
    source = damagemenu ? damagemenu->get<platform::AudioSource>() : nullptr;
    afisat = 0;
    player = playerBoat(world());
    if (price) price->text = formatGrouped(refillPrice(keys::get(world().store, keys::biz(14)) != 0));
    startRoutine("CheckDamage");
}

platform::Routine DamagePanel::CheckDamage() {
    co_await wait(world().time.timeScale * 5);
    // Not while the game stands still: no panel over a frozen menu.
    if (world().time.timeScale != 0) {
        auto& store = world().store;
        const bool online = world().network.reachable();
        if (nonet) nonet->setActive(!online);
        if (watchad) watchad->setActive(online);
        const bool menus = keys::get(store, keys::meniuafisat) != 0 || keys::get(store, keys::atacat) != 0;
        if (afisat == 0 && !menus && condition() <= 4) {
            scor = formatGrouped(keys::get(store, keys::cash));
            if (cashnr) cashnr->text = scor;
            afisat = 1;
            play(sound);
            holdBoat(player);
            if (damagemenu) damagemenu->setActive(true);
        } else if ((afisat != 0 || holdsBoat()) && condition() > 4) {
            // The cause is gone (a video's reward has mended the hull, even one pressed inside the
            // panel's debounce): the panel goes and the boat sails.
            play(buysound);
            afisat = 0;
            if (damagemenu) damagemenu->setActive(false);
            releaseBoat(player);
        }
    }
    startRoutine("CheckDamage");
}

void DamagePanel::RepairCash() {
    auto& store = world().store;
    if (!payCash(refillPrice(keys::get(store, keys::biz(14)) != 0))) return;  // the same prices as fuel
    keys::set(store, keys::damage(keys::get(store, keys::vaporr)), 100);
    if (damageBar) damageBar->SetDamage(100);
    if (damagemenu) damagemenu->setActive(false);
    releaseBoat(player);
}

void DamagePanel::RepairWatchAd() {
    if (!startVideo()) return;
    if (damagemenu) damagemenu->setActive(false);
}

}  // namespace game
