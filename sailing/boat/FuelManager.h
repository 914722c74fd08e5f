#pragma once

// Fuel of the boat in use ("fuel<vaporr>", 100 a full tank). Every 2 s of game time a tick
// measures the boat's movement; every 16th tick in which it moved more than 4 units takes 5.
// An empty tank (4 or less) stops the boat under the empty-tank panel, unless a trip menu or a
// pirate attack is up: refill for cash (10,000, or 5,000 with the fuel business "biz15"), or
// by a rewarded video, whose reward refills the tank; the boat then sails on at the next tick.

#include "frontend/FuelSlide.h"
#include "platform/core/audio.h"
#include "platform/core/math.h"
#include "sailing/boat/StopPanel.h"

namespace game {

// The refill price: 5,000 with the fuel business, else 10,000.
int32_t refillPrice(bool fuelBusiness);

class FuelManager : public StopPanel {
 public:
    int currentFuel = 0;
    FuelSlide* fuelBar = nullptr;
    platform::Text* price = nullptr;
    platform::Object* fuelmenu = nullptr;
    platform::Vec3 lastPosition;
    float distanceTraveled = 0;
    platform::Vec3 lastPosition2;
    float distanceTraveled2 = 0;
    int pacpac = 0;  // moving ticks since the last take, 0..15

    void Awake() override;
    void Start() override;
    void TakeFuel(int fuelcost);
    void RefillCash();
    void WatchAd();

 private:
    platform::Routine CheckDistance();
    platform::Routine StartPositions();
    int32_t fuel() const;
};

}  // namespace game
