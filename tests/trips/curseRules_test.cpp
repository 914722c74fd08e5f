/*
 * Checks the trip rules against tables of worked numbers, from the contract rows of a board
 * through bonuses and payout to levels, distances and texts. Where a rule uses chance, the test
 * scripts the values that platform::Random hands out, so the result can be worked out by hand and
 * compared exactly. A scripted value outside a range is pulled to the nearest allowed one, which
 * lets extreme scripts reach both ends of a range. PayBase carries state from one applyPayLadder
 * call to the next, so the tests decide with care when to start a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "trips/curseRules.h"

using namespace game;

namespace {

// A contract row from one scripted weight or passenger draw (and the cruise fuel draw).
struct RowCase {
    const char* what;
    // The port matters to cruise rows alone; freightContract takes no port, so the 9 in the
    // freight cases has no effect. The boat chooses the pay base through applyPayLadder, and the
    // type helps choose the range of the first draw.
    int32_t mode, boat, port, type;
    int draw, fuelDraw;
    const char* load;
    const char* fuel;
    const char* pay;
    int32_t payValue;
};

// Freight: the load is the draw plus 215, the fuel a fiftieth of the load and the pay the base
// plus a tenth of the load. Boat 1 at draw 35000 gives 35215 kg, 704 l and 1200 + 3521 = 4721.
// Cruise: the passengers are the draw plus the ship's extra, the fuel is the second draw plus
// twice the passengers, and the pay is the base plus 100 a head. Ship 14 at draw 159 gives 159 +
// 270 = 429, 79 + 858 = 937 and 6900 + 42900 = 49800.
TEST(ContractRow, WorkedCasesFromTheBoardTable) {
    const RowCase cases[] = {
        {"boat 1 vegetables, lowest draw", 1, 1, 9, 1, 35000, 0, "35,215kg", "704l", "4,721", 4721},
        {"boat 1 vegetables, highest draw", 1, 1, 9, 1, 44999, 0, "45,214kg", "904l", "5,721", 5721},
        {"boat 5 technology, highest draw", 1, 5, 9, 5, 79999, 0, "80,214kg", "1604l", "11,321", 11321},
        {"boat 10 petroleum: fuel has no grouping", 2, 10, 9, 4, 104999, 0, "105,214kg", "2104l", "14,721", 14721},
        {"boat 6 paints, lowest", 2, 6, 9, 3, 60000, 0, "60,215kg", "1204l", "7,721", 7721},
        {"ship 14 VIP at an east port", 3, 14, 9, 2, 159, 79, "429", "937l", "49,800", 49800},
        {"ship 14 VIP at Miami, highest", 3, 14, 3, 2, 169, 79, "439", "957l", "50,800", 50800},
        {"ship 11 passengers at Quebec, lowest", 3, 11, 1, 1, 80, 60, "110", "280l", "13,000", 13000},
        {"cruise ship outside the ladder: bare draw", 3, 4, 9, 1, 50, 60, "50", "160l", "5,000", 5000},
        {"cargo boat outside the ladder: base 1279", 1, 12, 9, 1, 35000, 0, "35,215kg", "704l", "4,800", 4800},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new base for each case, since applyPayLadder leaves it unchanged for a boat outside
        // the ladder. The last two cases depend on this: they expect the starting values, 0 for
        // cruise and 1279 for cargo.
        PayBase base;
        applyPayLadder(c.mode, c.boat, base);
        platform::Random random;
        // The order of the script is the order of the draws: weight or passengers first, then the
        // cruise fuel.
        random.scriptInts({c.draw, c.fuelDraw});
        const auto row = c.mode == 3 ? cruiseContract(c.port, c.type, base, random)
                                     : freightContract(c.mode, c.type, base, random);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->loadText, c.load);
        EXPECT_EQ(row->fuelText, c.fuel);
        EXPECT_EQ(row->payText, c.pay);
        EXPECT_EQ(row->pay, c.payValue);
    }
}

// Each range's maximum is never drawn: a script asking for it gets the largest allowed value.
TEST(ContractRow, DrawsExcludeTheMaximum) {
    struct Bound {
        const char* what;
        int32_t mode, port, type, hi;
        int32_t expectedLoad;
    };
    const Bound bounds[] = {
        {"vegetables 45000", 1, 9, 1, 45000, 44999 + 215},
        {"luxury cars 75000", 1, 9, 3, 75000, 74999 + 215},
        {"charcoal 55000", 1, 9, 6, 55000, 54999 + 215},
        {"nitrogen 98000", 2, 9, 2, 98000, 97999 + 215},
        {"petroleum 105000", 2, 9, 4, 105000, 104999 + 215},
        {"Miami VIP 170", 3, 3, 2, 170, 169},
        {"Buenos Aires passengers 135", 3, 7, 1, 135, 134},
        {"Rio passengers 122", 3, 6, 1, 122, 121},
        {"Cape Town VIP 160", 3, 8, 2, 160, 159},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.what);
        PayBase base;  // no ladder: cruise adds no passengers
        platform::Random random;
        // The 80 is meant for the cruise fuel draw and comes out as 79. Miami VIP then needs 79 +
        // 2 * 169 = 417.
        random.scriptInts({b.hi, 80});
        const auto row = b.mode == 3 ? cruiseContract(b.port, b.type, base, random)
                                     : freightContract(b.mode, b.type, base, random);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->load, b.expectedLoad);
        if (b.mode == 3) {
            EXPECT_EQ(row->fuel, 79 + 2 * b.expectedLoad);
        }
    }
    platform::Random random;
    random.scriptInts({8, 3});
    EXPECT_EQ(drawGoodsType(1, random), 1) << "r = 7 at most: type 1";
    EXPECT_EQ(drawGoodsType(3, random), 1) << "r = 2 at most: passengers";
}

// Boats 1 to 5 are on the cargo ladder, 6 to 10 on the tanker ladder and 11 to 14 on the cruise
// ladder, so the subtractions turn a boat number into a table index.
TEST(ContractRow, PayLadderAndKeepingEarlierBases) {
    const int32_t cargo[] = {1200, 1700, 2200, 2800, 3300};
    const int32_t tanker[] = {1700, 2300, 2800, 3500, 4200};
    for (int b = 1; b <= 5; ++b) {
        PayBase base;
        applyPayLadder(1, b, base);
        EXPECT_EQ(base.vaporbonus, cargo[b - 1]) << b;
        // This runs on the base that the cargo pass has just filled, so the tanker value must
        // replace the old one and not add to it: for b = 1 the result is 1700, not 2900.
        applyPayLadder(2, b + 5, base);
        EXPECT_EQ(base.vaporbonus, tanker[b - 1]) << b + 5;
    }
    const int32_t cruise[][2] = {{2000, 30}, {4000, 70}, {5500, 160}, {6900, 270}};
    for (int s = 11; s <= 14; ++s) {
        PayBase base;
        applyPayLadder(3, s, base);
        EXPECT_EQ(base.cruisebonus, cruise[s - 11][0]);
        EXPECT_EQ(base.cruisegreutate, cruise[s - 11][1]);
        EXPECT_EQ(base.vaporbonus, 1279) << "a cruise pass leaves the cargo base";
    }
    // A boat outside the mode's ladder keeps what an earlier pass set.
    PayBase base;
    // Boat 3 sets 2200. The next three passes pair a boat with a ladder that lacks it, or use mode
    // 4, which has no ladder.
    applyPayLadder(1, 3, base);
    applyPayLadder(1, 7, base);
    applyPayLadder(2, 3, base);
    applyPayLadder(4, 3, base);
    EXPECT_EQ(base.vaporbonus, 2200);
}

// Freight has types 1 to 7, and cruise has types 1 and 2 at ports 1 to 15. Values just outside
// give an empty optional and not a row of zeros, so a caller has to know that the type is valid
// before it reads the result.
TEST(ContractRow, TypesOutsideTheModeAreNotFilled) {
    PayBase base;
    platform::Random random;
    EXPECT_FALSE(freightContract(1, 0, base, random));
    EXPECT_FALSE(freightContract(1, 8, base, random));
    EXPECT_FALSE(freightContract(3, 1, base, random)) << "cruise rows have their own draw";
    EXPECT_FALSE(cruiseContract(9, 3, base, random));
    EXPECT_FALSE(cruiseContract(16, 1, base, random));
    EXPECT_FALSE(cruiseContract(0, 1, base, random));
}

// The cargo draw has eight values for seven types: 0 gives 1, 6 gives 7, and 7 wraps back to 1.
// The cruise draw has three values for two types and wraps in the same way. With even draws type 1
// therefore comes up twice as often as another type.
TEST(GoodsTable, DrawMappingIconsAndNames) {
    platform::Random random;
    random.scriptInts({0, 1, 2, 3, 4, 5, 6, 7});
    std::string cargo;
    for (int i = 0; i < 8; ++i) cargo += std::to_string(drawGoodsType(1, random));
    EXPECT_EQ(cargo, "12345671");
    random.scriptInts({0, 1, 2});
    std::string cruise;
    for (int i = 0; i < 3; ++i) cruise += std::to_string(drawGoodsType(3, random));
    EXPECT_EQ(cruise, "121");
    // The draw of 2 tells the two mappings apart: as cargo it gives type 3, as cruise it would
    // give type 1.
    random.scriptInts({7, 2});
    EXPECT_EQ(drawGoodsType(0, random), 1) << "an unknown mode draws as cargo";
    EXPECT_EQ(drawGoodsType(5, random), 3);

    EXPECT_EQ(goods(1, 2)->icon, "Images/tuna");
    EXPECT_EQ(goods(2, 5)->icon, "Images/fire");
    EXPECT_EQ(goods(2, 7)->icon, "Images/fire");
    EXPECT_EQ(goods(3, 2)->icon, "Images/vip");
    // A type or mode outside the table gives null, which is the sign for CurseManager::fillBoard
    // to skip a row.
    EXPECT_EQ(goods(3, 3), nullptr);
    EXPECT_EQ(goods(0, 1), nullptr);
    EXPECT_EQ(*goodsName(1, 1, 5), "Овощи");
    EXPECT_EQ(*goodsName(2, 6, 4), "MOTORINA");
    EXPECT_EQ(*goodsName(2, 7, 1), "DIESEL");
    EXPECT_EQ(*goodsName(3, 2, 8), "PASSAGERS VIP");
    // Languages run from 1 to 8; the numbers on either side give null and not a fallback to
    // English.
    EXPECT_EQ(goodsName(1, 1, 9), nullptr);
    EXPECT_EQ(goodsName(1, 1, 0), nullptr);
}

// Shares are cut to whole numbers: 15 % of 5721 is 858.15 and pays 858, and 10 % of 9 pays
// nothing. A business outside its own mode adds 0 even when it is owned.
TEST(AcceptBonus, BusinessesPayWhatTheyPromiseInTheirOwnMode) {
    struct Case {
        const char* what;
        int32_t mode, pay;
        bool tuna;
        int owned;  // one business number, 0 = none
        int64_t bonus;
    };
    const Case cases[] = {
        {"crane services, cargo", 1, 5721, false, 4, 572},
        {"crane services, a pay of 9", 1, 9, false, 4, 0},
        {"crane services in tanker play", 2, 5721, false, 4, 0},
        {"business 5, cargo +15 %", 1, 5721, false, 5, 858},
        {"tuna market, fresh tuna", 1, 6721, true, 2, 672},
        {"tuna market, other goods", 1, 6721, false, 2, 0},
        {"tuna market in tanker play", 2, 6721, true, 2, 0},
        {"business 7, tanker +10 %", 2, 14721, false, 7, 1472},
        {"business 8, tanker +15 %", 2, 14721, false, 8, 2208},
        {"business 8 in cargo play", 1, 14721, false, 8, 0},
        {"business 10, cruise +10 %", 3, 49800, false, 10, 4980},
        {"business 11, cruise +10 %", 3, 49800, false, 11, 4980},
        {"business 12, cruise +15 %", 3, 49800, false, 12, 7470},
        {"business 12 in an unknown mode", 0, 49800, false, 12, 0},
        {"nothing owned", 1, 5721, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(acceptBonus(c.mode, c.pay, c.tuna, [&](int id) { return id == c.owned; }), c.bonus);
    }
    // Several businesses add up.
    EXPECT_EQ(acceptBonus(1, 6721, true, [](int id) { return id == 2 || id == 4 || id == 5; }), 672 + 672 + 1008);
    // With everything owned, a cargo trip still counts just businesses 2, 4 and 5: 10 % twice and
    // 15 % once. The product 2147483647 * 15 does not fit in 32 bits, so the share has to be
    // worked out in 64.
    EXPECT_EQ(acceptBonus(1, std::numeric_limits<int32_t>::max(), true, [](int) { return true; }),
              int64_t{214748364} * 2 + int64_t{std::numeric_limits<int32_t>::max()} * 15 / 100);
}

// Cash is twice the pay plus both bonuses: 2 * 5721 + 11000 + 572 = 23014. The texts follow rules
// of their own, so a line on the panel can read 0 while its amount is in the sum.
TEST(Payout, LinesAndCash) {
    struct Case {
        const char* what;
        // biznr affects the text of an empty business bonus, "0" when it is 0 and "00" when it is
        // not, and has no part in the cash.
        int32_t pay, bonus, biz, biznr;
        int32_t cash;
        const char *cashText, *bonusText, *bizText, *premium;
    };
    const Case cases[] = {
        {"worked example", 5721, 11000, 572, 1, 23014, "+23,014", "+11,000", "572", "+5,721"},
        {"a bonus under 1,000 shows 0 and is paid", 5721, 800, 0, 0, 12242, "+12,242", "0", "0", "+5,721"},
        {"a business owned and no bonus reads 00", 4721, 11000, 0, 2, 20442, "+20,442", "+11,000", "00", "+4,721"},
        {"a cut bonus below zero lowers the pay", 4721, -6000, 0, 0, 3442, "+3,442", "0", "0", "+4,721"},
        {"cash saturates", std::numeric_limits<int32_t>::max(), 11000, 0, 0, std::numeric_limits<int32_t>::max(),
         "+2,147,483,647", "+11,000", "0", "+2,147,483,647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Payout p = payout(c.pay, c.bonus, c.biz, c.biznr);
        EXPECT_EQ(p.cash, c.cash);
        EXPECT_EQ(p.cashText, c.cashText);
        EXPECT_EQ(p.timeBonusText, c.bonusText);
        EXPECT_EQ(p.businessBonusText, c.bizText);
        EXPECT_EQ(p.premiumText, c.premium);
    }
}

TEST(Payout, CoinsAndExperienceByMode) {
    struct Case {
        int32_t mode;
        int coinsLo, coinsHi;  // inclusive
        int xpLo, xpHi;        // inclusive; 0 = none
    };
    // Modes 0 and 4 pin down the fallbacks: 0 draws coins as cargo does and 4 as cruise does, and
    // neither gives experience.
    const Case cases[] = {{0, 3, 5, 0, 0}, {1, 3, 5, 40, 59}, {2, 3, 5, 60, 84}, {3, 6, 8, 85, 119}, {4, 6, 8, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        platform::Random random;
        // Both values lie far outside the ranges, so the first draw lands on the lowest result and
        // the second on the highest.
        random.scriptInts({-1000, 1000});
        EXPECT_EQ(drawCoins(c.mode, random), c.coinsLo);
        EXPECT_EQ(drawCoins(c.mode, random), c.coinsHi);
        random.scriptInts({-1000, 1000});
        const auto lo = drawExperience(c.mode, random);
        const auto hi = drawExperience(c.mode, random);
        if (c.xpHi == 0) {
            EXPECT_FALSE(lo);
            EXPECT_FALSE(hi);
        } else {
            EXPECT_EQ(lo, c.xpLo);
            EXPECT_EQ(hi, c.xpHi);
        }
    }
}

// A level costs 300 times its number. With 900 points at level 1 one step is taken, leaving 600 at
// level 2, which is exactly the next price, so it takes a second call to reach level 3. Level 0
// costs nothing and is passed at 0 points but not at -5. At the top of int32_t both the price and
// the level saturate.
TEST(LevelRule, OneLevelPerApplication) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t level, xp;
        int32_t need, levelAfter, xpAfter;
        bool raised;
    };
    const Case cases[] = {
        {1, 299, 300, 1, 299, false},    {1, 300, 300, 2, 0, true},  {1, 900, 300, 2, 600, true},
        {2, 600, 600, 3, 0, true},       {5, 1499, 1500, 5, 1499, false},
        {0, 0, 0, 1, 0, true},           {0, -5, 0, 0, -5, false},   {kMax, kMax, kMax, kMax, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.xp));
        const LevelStep s = levelRule(c.level, c.xp);
        EXPECT_EQ(s.need, c.need);
        EXPECT_EQ(s.level, c.levelAfter);
        EXPECT_EQ(s.xp, c.xpAfter);
        EXPECT_EQ(s.raised, c.raised);
    }
}

TEST(Distances, MilesAndTexts) {
    // Ten scene units make a mile and a partial mile is dropped. NaN and infinity give 0, while a
    // finite distance too large for int32_t gives its maximum.
    EXPECT_EQ(wholeMiles(9.99), 0);
    EXPECT_EQ(wholeMiles(10.0), 1);
    EXPECT_EQ(wholeMiles(25.0), 2);
    EXPECT_EQ(wholeMiles(0.0), 0);
    EXPECT_EQ(wholeMiles(std::nan("")), 0);
    EXPECT_EQ(wholeMiles(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(wholeMiles(1e30), std::numeric_limits<int32_t>::max());

    // Board texts round where wholeMiles cuts: 2605 units read 261 here but count as 260 there.
    EXPECT_EQ(boardDistanceText(2604.0), "260nm");
    EXPECT_EQ(boardDistanceText(2605.0), "261nm") << "halves round away from zero";
    EXPECT_EQ(boardDistanceText(3.0), "0nm");
    EXPECT_EQ(formatWhole(2104.0), "2104");

    // Below 180 units the port's name is enough, and above it the distance is added. At exactly
    // 180 there is no text, and CurseManager::CheckDistance then leaves the old line standing.
    EXPECT_EQ(destinationLine("Porto", 179.99).value(), "Porto Port");
    EXPECT_FALSE(destinationLine("Porto", 180.0));
    EXPECT_EQ(destinationLine("RioDeJaneiro", 180.01).value(), "RioDeJaneiro: 18nm");
    EXPECT_EQ(destinationLine("Home", 23456.0).value(), "Home: 2346nm");
}

TEST(HudTexts, BonusAmountsAndStreak) {
    EXPECT_EQ(bonusText(11000), "+11,000");
    EXPECT_EQ(bonusText(1000), "+1,000");
    EXPECT_EQ(bonusText(999), "0");
    EXPECT_EQ(bonusText(-4000), "0");
    EXPECT_EQ(seaAmountText(9), "9");
    EXPECT_EQ(seaAmountText(10), "10");
    EXPECT_EQ(seaAmountText(12345), "12,345");
    EXPECT_EQ(seaAmountText(-3), "-3");
    EXPECT_EQ(consecutiveText(1, 3).value(), "Consecutive deliveries:3/10");
    EXPECT_EQ(consecutiveText(6, 10).value(), "连续交付:10/10");
    EXPECT_FALSE(consecutiveText(0, 3));
    EXPECT_FALSE(consecutiveText(9, 3));
    // A cruise starts with 20000 and loses 15000 when its time runs out, which leaves 5000 to be
    // paid.
    EXPECT_EQ(startBonus(0), 11000);
    EXPECT_EQ(startBonus(3), 20000);
    EXPECT_EQ(timerCut(2), 6000);
    EXPECT_EQ(timerCut(3), 15000);
}

TEST(Labels, EveryLanguageHasItsTexts) {
    for (int l = 1; l <= 8; ++l) {
        SCOPED_TRACE(l);
        // ASSERT and not EXPECT, because the next line reads through the pointer.
        ASSERT_NE(tripLabels(l), nullptr);
        EXPECT_FALSE(tripLabels(l)->attackinfo.empty());
        ASSERT_NE(customiseTip(l), nullptr);
        ASSERT_NE(questTip(l), nullptr);
    }
    EXPECT_EQ(tripLabels(4)->jtext, "curse");
    EXPECT_EQ(tripLabels(5)->partyt, "партия");
    EXPECT_EQ(*customiseTip(1), "Hello, sailor! \n Customize your ship with text, color or flag from the main menu!");
    EXPECT_EQ(*questTip(1), "Make 10 consecutive transports to activate a random quest! \n You will receive big prizes!");
    EXPECT_EQ(tripLabels(0), nullptr);
    EXPECT_EQ(tripLabels(9), nullptr);
    EXPECT_EQ(questTip(9), nullptr);
}

}  // namespace
