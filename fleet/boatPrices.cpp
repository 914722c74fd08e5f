/*
 * Answers price questions from a fixed table indexed by boat number, so no offset is needed. The
 * label goes through the same lookup as the price, so both agree on what is for sale: boat 5
 * discounted gives 4500 coins and "4,500".
 */
#include "fleet/boatPrices.h"

#include <array>

#include "common/format.h"

namespace game {

namespace {

struct Row {
    // False makes the lookup return nothing, so the zero prices of such a row never read as a free
    // boat.
    bool forSale;
    BoatCurrency currency;
    int32_t base;
    int32_t discounted;
};

constexpr BoatCurrency Cash = BoatCurrency::Cash;
constexpr BoatCurrency Coins = BoatCurrency::Coins;

// Indexed by boat number; entry 0 stands for no boat.
constexpr std::array<Row, 15> kPrices{{
    {false, Cash, 0, 0},              // -
    {false, Cash, 0, 0},              // 1: owned from the new game
    {true, Cash, 400000, 360000},     // 2
    {true, Cash, 1000000, 900000},    // 3
    {true, Cash, 1800000, 1620000},   // 4
    {true, Coins, 5000, 4500},        // 5
    {false, Cash, 0, 0},              // 6: given at level 5
    {true, Cash, 1500000, 1350000},   // 7
    {true, Cash, 2000000, 1800000},   // 8
    {true, Cash, 3000000, 2700000},   // 9
    {true, Coins, 10000, 9000},       // 10
    {false, Cash, 0, 0},              // 11: given at level 10
    {true, Cash, 3500000, 3150000},   // 12
    {true, Cash, 6000000, 5400000},   // 13
    {true, Coins, 12500, 11250},      // 14
}};

}  // namespace

std::optional<BoatPrice> boatPrice(int32_t boat, bool discounted) {
    // Must come before the indexing: a negative number cast to size_t would land far outside the
    // 15 rows.
    if (boat < 1 || boat >= int32_t(kPrices.size())) return std::nullopt;
    const Row& r = kPrices[size_t(boat)];
    if (!r.forSale) return std::nullopt;
    return BoatPrice{r.currency, discounted ? r.discounted : r.base};
}

std::string boatPriceLabel(int32_t boat, bool discounted) {
    const auto p = boatPrice(boat, discounted);
    return p ? formatGrouped(p->price) : std::string{};
}

}  // namespace game
