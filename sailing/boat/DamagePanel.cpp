/*
 * Checks the stored condition of the boat in use at intervals and hands it to the inherited check
 * together with the menu. Paying cash restores the condition at once and releases the boat.
 */
#include "sailing/boat/DamagePanel.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "platform/core/world.h"
#include "sailing/boat/FuelManager.h"
#include "sailing/boat/playerBoat.h"

namespace game {

void DamagePanel::Awake() {
    // The override replaces the base Awake, so it has to be called by hand.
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
    // The delay follows the time scale: wait(5) at scale 1, wait(10) at 2.
    co_await wait(world().time.timeScale * 5);
    // Not while the game stands still: no panel over a frozen menu.
    if (world().time.timeScale != 0) check(condition(), damagemenu);
    // Restarts even when the check was skipped; otherwise the first pause would end the checks for
    // good.
    startRoutine("CheckDamage");
}

void DamagePanel::RepairCash() {
    auto& store = world().store;
    // Payment comes first: when it fails, the condition and the menu stay as they were.
    if (!payCash(refillPrice(keys::get(store, keys::biz(14)) != 0))) return;  // the same prices as fuel
    keys::set(store, keys::damage(keys::get(store, keys::vaporr)), 100);
    if (damageBar) damageBar->SetDamage(100);
    if (damagemenu) damagemenu->setActive(false);
    releaseBoat(player);
}

// Writes no condition itself; if the video does not start, the menu stays open.
void DamagePanel::RepairWatchAd() {
    if (!startVideo()) return;
    if (damagemenu) damagemenu->setActive(false);
}

}  // namespace game
