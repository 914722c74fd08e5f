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
    registerRoutine("ResetCash", &DamagePanel::ResetCash);
    registerRoutine("ResetReclama", &DamagePanel::ResetReclama);
    registerMethod("RepairCash", &DamagePanel::RepairCash);
    registerMethod("RepairWatchAd", &DamagePanel::RepairWatchAd);
}

int32_t DamagePanel::condition() const {
    return keys::get(world().store, keys::damage(keys::get(world().store, keys::vaporr)));
}

void DamagePanel::play(const std::shared_ptr<platform::AudioClip>& c) {
    if (source && c) source->playOneShot(c);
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

platform::Routine DamagePanel::ResetCash() {
    co_await wait(3);
    cashpress = 0;
}

platform::Routine DamagePanel::ResetReclama() {
    co_await wait(3);
    reclama = 0;
}

void DamagePanel::RepairCash() {
    if (cashpress == 1) return;
    cashpress = 1;
    startRoutine("ResetCash");
    auto& store = world().store;
    const int32_t cost = refillPrice(keys::get(store, keys::biz(14)) != 0);  // the same prices as fuel
    const int32_t cash = keys::get(store, keys::cash);
    if (cash < cost) {
        play(errorsound);
        return;
    }
    play(buysound);
    afisat = 0;
    keys::set(store, keys::cash, subtractSaturating(cash, cost));
    keys::set(store, keys::damage(keys::get(store, keys::vaporr)), 100);
    if (damageBar) damageBar->SetDamage(100);
    if (damagemenu) damagemenu->setActive(false);
    releaseBoat(player);
}

void DamagePanel::RepairWatchAd() {
    if (reclama == 1 || !world().network.reachable()) return;
    reclama = 1;
    startRoutine("ResetReclama");
    afisat = 0;
    if (damagemenu) damagemenu->setActive(false);
}

}  // namespace game
