/*
 * Ties four buttons to one video placement and pays out by the kind of the last press. The buttons
 * go dark when a video starts and light up again on the next ready report, with no cooldown
 * between videos. A result passes through videoPays first, and only then does grant read reward
 * and write to the store and the gauges.
 */
#include "business/services/MonetizeGame.h"
#include "business/services/videoPays.h"

#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "frontend/DamageSlide.h"
#include "frontend/FuelSlide.h"
#include "platform/core/world.h"

namespace game {

void MonetizeGame::Start() {
    source = object().get<platform::AudioSource>();
    auto& ads = world().ads;
    setButtons(ads.isReady(myPlacementId));
    // Listening starts before initialise, so a ready report that follows it reaches onAdReady and
    // enables the buttons.
    listening_ = ads.addListener(*this);
    ads.initialise(adGameId, TestMode);
}

void MonetizeGame::setButtons(bool on) {
    for (platform::Button* b : {finish, fuel, damage, speed})
        if (b) b->interactable = on;
}

void MonetizeGame::watch(int kind) {
    // The ticket is kept because videoPays checks the later result against requests_.
    requests_.add(world().ads.show(myPlacementId));
    setButtons(false);
    reward = kind;
}

void MonetizeGame::FinishReward() { watch(0); }
void MonetizeGame::FuelReward() { watch(1); }
void MonetizeGame::DamageReward() { watch(2); }
void MonetizeGame::SpeedReward() { watch(3); }
void MonetizeGame::DisplayRewardedAd() { requests_.add(world().ads.show(myPlacementId)); }

void MonetizeGame::onAdReady(const std::string& placement) {
    if (placement == myPlacementId) setButtons(true);
}

void MonetizeGame::onAdFinished(const std::string& placement, platform::ShowResult result, platform::AdTicket ticket) {
    if (!videoPays(world(), requests_, myPlacementId, placement, result, ticket)) return;
    if (source && win) source->playOneShot(win, 1.0f);
    grant();
}

void MonetizeGame::grant() {
    auto& store = world().store;
    // Adds with saturation, so a balance near the integer limit stops there instead of wrapping to
    // a negative number.
    auto add = [&store](const keys::IntKey& key, int32_t amount) {
        keys::set(store, key, addSaturating(keys::get(store, key), amount));
    };
    switch (reward) {
        // Pays the last trip again and then clears it: cash 5,000 with lastcash 1,200 becomes
        // 6,200, and a second video of this kind adds 0. The amounts must be read before they are
        // cleared.
        case 0:
            add(keys::cash, keys::get(store, keys::lastcash));
            add(keys::coins, keys::get(store, keys::lastcoins));
            add(keys::xp, keys::get(store, keys::lastxp));
            keys::set(store, keys::lastcash, 0);
            keys::set(store, keys::lastcoins, 0);
            keys::set(store, keys::lastxp, 0);
            break;
        case 1:
        case 2: {
            // The per-boat keys exist for the 14 boats only: no stray "fuel0".
            const int32_t boat = keys::get(store, keys::vaporr);
            if (!isBoat(boat)) break;
            if (reward == 1) {
                // Set rather than added, so the tank is full whatever it held; the gauge is
                // updated separately because it may be unbound.
                keys::set(store, keys::fuel(boat), 100);
                if (fuelBar) fuelBar->SetFuel(100);
            } else {
                // For this key 100 means a whole hull, so a repair raises it to 100.
                keys::set(store, keys::damage(boat), 100);
                if (damageBar) damageBar->SetDamage(100);
            }
            break;
        }
        case 3:
            // Switches the boost on and also adds one to the stored boost count.
            keys::set(store, keys::boostactive, 1);
            add(keys::speedboost, 1);
            break;
        default:
            break;
    }
}

}  // namespace game
