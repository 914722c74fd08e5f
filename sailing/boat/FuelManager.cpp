#include "sailing/boat/FuelManager.h"

#include <algorithm>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

int32_t refillPrice(bool fuelBusiness) { return fuelBusiness ? 5000 : 10000; }

void FuelManager::Awake() {
    StopPanel::Awake();
    registerRoutine("CheckDistance", &FuelManager::CheckDistance);
    registerRoutine("StartPositions", &FuelManager::StartPositions);
    registerMethod("RefillCash", &FuelManager::RefillCash);
    registerMethod("WatchAd", &FuelManager::WatchAd);
    // A panel left up by a killed game must not stop every later trip.
    keys::set(world().store, keys::stopfinish, 0);
}

int32_t FuelManager::fuel() const { return keys::get(world().store, keys::fuel(keys::get(world().store, keys::vaporr))); }

void FuelManager::Start() {
    source = object().get<platform::AudioSource>();
    player = playerBoat(world());
    if (player) lastPosition = lastPosition2 = player->transform.position();
    startRoutine("StartPositions");
    currentFuel = fuel();
    if (fuelBar) fuelBar->SetFuel(currentFuel);
    startRoutine("CheckDistance");
    if (price) price->text = formatGrouped(refillPrice(keys::get(world().store, keys::biz(15)) != 0));
}

// Once every component has started (the trips put the boat at its berth), the count starts there.
platform::Routine FuelManager::StartPositions() {
    co_await nextFrame();
    if (player) lastPosition = lastPosition2 = player->transform.position();
}

void FuelManager::TakeFuel(int fuelcost) {
    auto& store = world().store;
    currentFuel = std::max(0, int(subtractSaturating(fuel(), fuelcost)));
    keys::set(store, keys::fuel(keys::get(store, keys::vaporr)), currentFuel);
    if (fuelBar) fuelBar->SetFuel(currentFuel);
}

platform::Routine FuelManager::CheckDistance() {
    co_await wait(2);
    auto& store = world().store;
    if (player) {
        const platform::Vec3 p = player->transform.position();
        distanceTraveled = platform::Vec3::distance(p, lastPosition) / 80.0f;
        distanceTraveled2 = platform::Vec3::distance(p, lastPosition2) / 80.0f;
        lastPosition2 = p;
    }
    check(fuel(), fuelmenu);
    if (player && double(distanceTraveled2) > 0.05) {
        if (pacpac < 15) {
            ++pacpac;
        } else {
            const int32_t before = keys::get(store, keys::distance);
            TakeFuel(5);
            keys::set(store, keys::distance, addSaturating(before, int64_t(distanceTraveled)));
            pacpac = 0;
            lastPosition = player->transform.position();
        }
    }
    startRoutine("CheckDistance");
}

void FuelManager::RefillCash() {
    auto& store = world().store;
    if (!payCash(refillPrice(keys::get(store, keys::biz(15)) != 0))) return;
    keys::set(store, keys::fuel(keys::get(store, keys::vaporr)), 100);
    currentFuel = 100;
    if (fuelBar) fuelBar->SetFuel(100);
    if (fuelmenu) fuelmenu->setActive(false);
    releaseBoat(player);
}

// The panel closes for the video; the boat stays stopped until its reward fills the tank (the
// next tick then lets it sail, with the success sound), or the panel opens again.
void FuelManager::WatchAd() {
    if (!startVideo()) return;
    if (fuelmenu) fuelmenu->setActive(false);
}

}  // namespace game
