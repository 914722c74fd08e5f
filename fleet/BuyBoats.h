#pragma once

// The lock-and-buy panel of the boat on show in the hub. While a boat panel is live ("boatmenu"
// 1) it shows, every frame, either the customise and play buttons (an owned boat) or the lock
// with the price in cash or coins (a boat for sale); its buy button pays for the boat. When
// the hub starts it gives boat 6 from level 5 and boat 11 from level 10.
//
// Bound by the scene: `locked`, `buycash`, `buycash2`, `buycoin`, `buycoin2`, `customize`,
// `customize2`, `playbutton` (objects); `cashprice`, `cashprice2`, `coinprice`, `coinprice2`
// (text labels); the clips `buy` and `error`. The component's own object carries an
// AudioSource. Button: "BuyBoats.BuyBoat" (on both copies of each buy panel).

#include <cstdint>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace platform {
class Store;
}

namespace game {

// Boat 1 comes with every new game, so the shop always treats it as owned; any other boat is
// owned when "boat<N>" is 1.
bool ownsBoat(const platform::Store& store, int32_t boat);

class BuyBoats : public platform::Component {
 public:
    BuyBoats();

    platform::Object* locked = nullptr;  // the lock over a boat not owned
    platform::Object* buycash = nullptr;
    platform::Object* buycash2 = nullptr;
    platform::Object* buycoin = nullptr;
    platform::Object* buycoin2 = nullptr;
    platform::Text* cashprice = nullptr;
    platform::Text* cashprice2 = nullptr;
    platform::Text* coinprice = nullptr;
    platform::Text* coinprice2 = nullptr;
    platform::Object* customize = nullptr;
    platform::Object* customize2 = nullptr;
    platform::Object* playbutton = nullptr;
    std::shared_ptr<platform::AudioClip> buy;
    std::shared_ptr<platform::AudioClip> error;
    platform::AudioSource* source = nullptr;  // this object's own, taken at start

    int boatid = 0;  // the boat on show as the panel last saw it (2..14); what BuyBoat buys
    // "pret" = price: the current price of each boat for sale, base until business 13 is seen.
    int pret2 = 0, pret3 = 0, pret4 = 0, pret5 = 0, pret7 = 0, pret8 = 0, pret9 = 0, pret10 = 0, pret12 = 0,
        pret13 = 0, pret14 = 0;
    int calculat = 0;  // "worked out": 1 once the discounted prices replaced the base ones

    void Start() override;
    void Update() override;

    void BuyBoat();

 private:
    int* pret(int32_t boat);
    void setPrices(bool discounted);
    void play(const std::shared_ptr<platform::AudioClip>& clip);
};

}  // namespace game
