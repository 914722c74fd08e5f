// Money arithmetic and the game's stored numbers (ports, boats, categories, goods, languages).
#include "common/money.h"
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace game {
namespace {

// Balances are int32_t and amounts are int64_t, so the tests need the limits of both widths.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

static_assert(addSaturating(kMax, 1) == kMax);  // usable in constant expressions, no overflow

// The exact sum must be clamped, not the operands. kMin + kMax is -1 and passes unclamped, while
// 100100100 + 2100000000 is 2200100100, above 2147483647, and becomes kMax. The last two rows have
// an amount already outside 32 bits: narrowing it first would turn 2147483648 into a negative
// number.
TEST(Money, AddSaturatesAtBothEnds) {
    struct Case { int32_t a; int64_t b; int32_t expected; };
    const Case cases[] = {
        {5000, 1200, 6200},
        {-5, 3, -2},
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {100100100, 2'100'000'000, kMax},
        {kMax, kMax64, kMax},
        {kMin, kMax64, kMax},
        {kMin + 1, -1, kMin},
        {kMin, -1, kMin},
        {kMax, kMin64, kMin},
        {0, kMin64, kMin},
        {kMin, kMax, -1},
        {0, int64_t{kMax} + 1, kMax},
        {-1, int64_t{kMin} - 1, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(addSaturating(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

// There is no floor at zero: 5000 - 10000 is a plain -5000. With kMin64 the starting amount
// matters: -1 - kMin64 is exactly kMax64 and still fits in 64 bits, while 0 - kMin64 is one more
// and does not, yet both must end at kMax.
TEST(Money, SubtractSaturatesAtBothEnds) {
    struct Case { int32_t a; int64_t b; int32_t expected; };
    const Case cases[] = {
        {5000, 10000, -5000},
        {kMin, 1, kMin},
        {kMin + 1, 2, kMin},
        {kMax, -1, kMax},
        {0, kMin64, kMax},   // -INT64_MIN does not exist; the result still saturates
        {-1, kMin64, kMax},
        {0, kMax64, kMin},
        {kMax, kMax, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(subtractSaturating(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(Numbers, PortsInTheOneOrder) {
    // Ports count from 1 and the array from 0, so port 7 is names[6], "Buenos Aires", the last one
    // on the west side.
    const std::array<std::string_view, 15> names = {
        "Quebec",    "New York", "Miami",  "Belem",      "Salvador",  "Rio De Janeiro", "Buenos Aires", "Cape Town",
        "Dakar",     "Walvis Bay", "Abidjan", "Barcelona", "Porto",     "Liverpool",      "Reykjavik"};
    for (int32_t p = 1; p <= 15; ++p) {
        EXPECT_EQ(portName(p), names[static_cast<size_t>(p - 1)]) << p;
        EXPECT_TRUE(isPort(p));
        const bool west = p <= 7;
        EXPECT_EQ(isWestPort(p), west) << p;
        EXPECT_EQ(isEastPort(p), !west) << p;
        EXPECT_EQ(portSide(p), west ? Side::West : Side::East) << p;
    }
    EXPECT_EQ(port::BuenosAires, 7);
    EXPECT_EQ(port::CapeTown, 8);
    EXPECT_EQ(port::Reykjavik, 15);
    // kMin is here for the arithmetic as well as the range: p - 1 overflows for it, so a lookup
    // has to check the range before it computes an index.
    for (int32_t p : {0, 16, -1, kMin, kMax}) {
        EXPECT_EQ(portName(p), "") << p;
        EXPECT_FALSE(isPort(p) || isWestPort(p) || isEastPort(p)) << p;
        EXPECT_EQ(portSide(p), std::nullopt) << p;
    }
}

// Sections hold five slots, so boat = section * 5 + slot + 1, and (2, 2) gives 13. The range has
// to be checked separately: by the formula alone (0, 5) would give 6, which belongs to (1, 0).
TEST(Numbers, BoatsAndTheirSectionAndSlot) {
    struct Case { int32_t boat; int32_t category; int32_t section; int32_t slot; };
    const Case cases[] = {
        {1, 1, 0, 0},  {5, 1, 0, 4},  {6, 2, 1, 0},  {10, 2, 1, 4},
        {11, 3, 2, 0}, {13, 3, 2, 2}, {14, 3, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boatCategory(c.boat), c.category) << c.boat;
        EXPECT_EQ(slotOfBoat(c.boat), (BoatSlot{c.section, c.slot})) << c.boat;
        EXPECT_EQ(boatFromSlot(c.section, c.slot), c.boat) << c.boat;
    }
    // Every boat round-trips, and no two share a slot.
    for (int32_t b = 1; b <= kBoatCount; ++b) {
        // The round trip also proves that slots are unique: if two boats gave the same slot,
        // boatFromSlot could return only one of them and the other would fail.
        const auto s = slotOfBoat(b);
        ASSERT_TRUE(s.has_value()) << b;
        EXPECT_EQ(boatFromSlot(s->section, s->slot), b);
        EXPECT_EQ(s->section + 1, boatCategory(b));
    }
    // Section 2 has four slots: (2, 4) is not a boat; nor is anything outside the sections.
    for (auto [section, slot] : {std::pair{2, 4}, {0, 5}, {1, 5}, {0, -1}, {3, 0}, {-1, 4}, {kMax, 0}, {0, kMin}})
        EXPECT_EQ(boatFromSlot(section, slot), std::nullopt) << section << "," << slot;
    for (int32_t b : {0, 15, -1, kMax}) {
        EXPECT_FALSE(isBoat(b));
        EXPECT_EQ(boatCategory(b), std::nullopt) << b;
        EXPECT_EQ(slotOfBoat(b), std::nullopt) << b;
    }
}

TEST(Numbers, CategoriesBusinessesAndGoods) {
    EXPECT_EQ(requiredLevel(category::Cargo), 1);
    EXPECT_EQ(requiredLevel(category::Tanker), 5);
    EXPECT_EQ(requiredLevel(category::Cruise), 10);
    // An unknown category has no level at all, which keeps it distinct from any real requirement a
    // player could meet.
    for (int32_t c : {0, 4, -1}) {
        EXPECT_FALSE(isCategory(c));
        EXPECT_EQ(requiredLevel(c), std::nullopt) << c;
    }

    EXPECT_TRUE(isBusiness(1));
    EXPECT_TRUE(isBusiness(15));
    EXPECT_FALSE(isBusiness(0));
    EXPECT_FALSE(isBusiness(16));

    // The range of type depends on mode: 7 is accepted in modes 1 and 2, while mode 3 stops at 2.
    // Modes 0 and 4 accept nothing, even with type 1.
    struct Case { int32_t mode; int32_t type; bool valid; };
    const Case cases[] = {
        {1, 1, true},  {1, 7, true},  {1, 8, false}, {2, 7, true},  {2, 0, false},
        {3, 1, true},  {3, 2, true},  {3, 3, false}, {0, 1, false}, {4, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isGoodsType(c.mode, c.type), c.valid) << c.mode << "/" << c.type;
}

TEST(Numbers, LanguageTablePicksOnlyOneToEight) {
    // Row order is the language number minus one, so language 3 picks "de". The result is a
    // pointer so that null can mean no text, which callers must check before reading it.
    constexpr std::array<std::string_view, 8> table = {"en", "es", "de", "ro", "ru", "zh", "it", "fr"};
    static_assert(*byLanguage(table, lang::English) == "en");
    struct Case { int32_t language; const char* expected; };
    const Case cases[] = {{1, "en"}, {3, "de"}, {4, "ro"}, {6, "zh"}, {8, "fr"}};
    for (const auto& c : cases) {
        const std::string_view* text = byLanguage(table, c.language);
        ASSERT_NE(text, nullptr) << c.language;
        EXPECT_EQ(*text, c.expected);
    }
    // Not chosen yet, or a stray value: the scene's own text stays.
    for (int32_t language : {lang::None, 9, -1, kMin, kMax}) {
        EXPECT_FALSE(isLanguage(language));
        EXPECT_EQ(byLanguage(table, language), nullptr) << language;
    }
}

}  // namespace
}  // namespace game
