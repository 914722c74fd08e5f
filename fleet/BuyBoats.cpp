/*
 * Keeps the hub's lock, price and play controls in step with the selected boat, and takes payment
 * for it. Update() is driven by the boatmenu key: 1 refreshes the panel, 2 hides the lock and
 * returns the key to 0. A refresh also records the boat in boatid, which is what BuyBoat() charges
 * for, so a purchase relies on an earlier refresh. Prices live in the pret fields, filled at
 * construction and replaced once business 13 is seen.
 */
#include "fleet/BuyBoats.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "fleet/boatPrices.h"
#include "platform/core/world.h"

namespace game {

namespace {



}  // namespace

bool ownsBoat(const platform::Store& store, int32_t boat) {
    if (boat == 1) return true;
    // The range test comes first, so a number that is no boat returns false before a key is formed
    // from it.
    return isBoat(boat) && keys::get(store, keys::boat(boat)) == 1;
}

BuyBoats::BuyBoats() { setPrices(false); }

// Boats 1, 6 and 11 have no field because they are given, not sold. Callers dereference the result
// after boatPrice() has found a price, so the cases here and the price table must cover the same
// boats.
int* BuyBoats::pret(int32_t boat) {
    switch (boat) {
        case 2: return &pret2;
        case 3: return &pret3;
        case 4: return &pret4;
        case 5: return &pret5;
        case 7: return &pret7;
        case 8: return &pret8;
        case 9: return &pret9;
        case 10: return &pret10;
        case 12: return &pret12;
        case 13: return &pret13;
        case 14: return &pret14;
        default: return nullptr;
    }
}

void BuyBoats::setPrices(bool discounted) {
    for (int32_t n = 1; n <= kBoatCount; ++n)
        if (int* field = pret(n)) *field = boatPrice(n, discounted)->price;
}

void BuyBoats::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void BuyBoats::Start() {
    auto& store = world().store;
    keys::set(store, keys::boatmenu, 0);
    setActive(locked, false);
    source = object().get<platform::AudioSource>();
    // The given boats are already counted in "totalboats" by the new game.
    const int32_t level = keys::get(store, keys::level);
    // Level 4 gives neither boat, level 5 gives boat 6, and level 10 gives both if they are still
    // missing.
    if (level > 4 && keys::get(store, keys::boat(6)) == 0) keys::set(store, keys::boat(6), 1);
    if (level > 9 && keys::get(store, keys::boat(11)) == 0) keys::set(store, keys::boat(11), 1);
}

void BuyBoats::Update() {
    auto& store = world().store;
    const int32_t menu = keys::get(store, keys::boatmenu);
    if (menu == 2) {
        // The value 2 is a one-time request, cleared here so that the next frame does not repeat
        // it.
        keys::set(store, keys::boatmenu, 0);
        setActive(locked, false);
        return;
    }
    if (menu != 1) return;

    // The flag limits the repricing to once per component; a new one starts from base prices and
    // checks again.
    if (keys::get(store, keys::biz(13)) == 1 && calculat == 0) {
        setPrices(true);
        calculat = 1;
    }

    const auto shown = boatFromSlot(keys::get(store, keys::menusection), keys::get(store, keys::boatid));
    if (!shown) return;
    const int32_t n = *shown;
    if (n >= 2) boatid = n;

    if (ownsBoat(store, n)) {
        setActive(customize, true);
        setActive(customize2, true);
        setActive(locked, false);
        setActive(buycash, false);
        setActive(buycash2, false);
        setActive(buycoin, false);
        setActive(buycoin2, false);
        setActive(playbutton, true);
        return;
    }
    setActive(customize, false);
    setActive(customize2, false);
    setActive(locked, true);
    setActive(playbutton, false);
    // The base row decides only whether the boat is for sale and in which currency. The amount
    // shown comes from pret(), which may hold the discounted price.
    const auto price = boatPrice(n, false);
    const bool cash = price && price->currency == BoatCurrency::Cash;
    const bool coins = price && price->currency == BoatCurrency::Coins;
    setActive(buycash, cash);
    setActive(buycash2, cash);
    setActive(buycoin, coins);
    setActive(buycoin2, coins);
    if (!price) return;  // boats 6 and 11 wait for their level: the lock alone
    const std::string label = formatGrouped(*pret(n));
    if (cash) {
        setText(cashprice, label);
        setText(cashprice2, label);
    } else {
        setText(coinprice, label);
        setText(coinprice2, label);
    }
}

void BuyBoats::BuyBoat() {
    const auto price = boatPrice(boatid, false);
    if (!price) return;
    auto& store = world().store;
    // A second tap before the panel hides its buy buttons must not charge again.
    if (ownsBoat(store, boatid)) return;
    const keys::IntKey balanceKey = price->currency == BoatCurrency::Cash ? keys::cash : keys::coins;
    const int32_t balance = keys::get(store, balanceKey);
    // Charges from the same field the label was made from. If the cost is 500, a balance of 500
    // buys the boat and leaves 0, while 499 plays the error sound and changes nothing.
    const int32_t cost = *pret(boatid);
    if (balance < cost) {
        play(error);
        return;
    }
    keys::set(store, keys::totalboats, addSaturating(keys::get(store, keys::totalboats), 1));
    keys::set(store, keys::boat(boatid), 1);
    play(buy);
    keys::set(store, balanceKey, subtractSaturating(balance, cost));
    setActive(playbutton, true);
}

}  // namespace game
