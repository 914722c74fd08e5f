#pragma once

// What each boat costs in the hub's shop, with and without the boat-constructor business
// ("biz13" = 1). The discounted prices are a column of their own, not 90 % worked out at run
// time, so the labels always read the round figures the shop shows.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class BoatCurrency { Cash, Coins };

struct BoatPrice {
    BoatCurrency currency;
    int32_t price;
    friend constexpr bool operator==(const BoatPrice&, const BoatPrice&) = default;
};

// Boats 6 and 11 are given by level (5 and 10), never sold.
constexpr bool isGivenBoat(int32_t boat) { return boat == 6 || boat == 11; }

// The price of a boat for sale (2..5, 7..10, 12..14); nullopt for boat 1, the given boats and any
// number outside 1..14. `discounted` picks the column for an owned business 13.
std::optional<BoatPrice> boatPrice(int32_t boat, bool discounted);

// The price text of the shop's labels, "{0:0,0}": boatPriceLabel(14, true) is "11,250".
// "" for a boat that is not for sale.
std::string boatPriceLabel(int32_t boat, bool discounted);

}  // namespace game
